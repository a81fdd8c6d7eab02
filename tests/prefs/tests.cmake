haulyard_test(prefs_tests
  ${CMAKE_CURRENT_LIST_DIR}/prefs_test.cpp
)

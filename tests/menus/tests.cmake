haulyard_test(menus_tests
  ${CMAKE_CURRENT_LIST_DIR}/menus_test.cpp
)

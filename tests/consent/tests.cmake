haulyard_test(consent_tests
  ${CMAKE_CURRENT_LIST_DIR}/consent_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pacing_test.cpp
)

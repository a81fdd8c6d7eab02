haulyard_test(scenery_tests
  ${CMAKE_CURRENT_LIST_DIR}/outline_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosives_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery_effects_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mechanisms_test.cpp
)

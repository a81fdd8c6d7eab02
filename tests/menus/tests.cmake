haulyard_test(menus_tests
  ${CMAKE_CURRENT_LIST_DIR}/menus_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_replay_test.cpp
)
# The replay case runs the program itself.
add_dependencies(menus_tests haulyard)

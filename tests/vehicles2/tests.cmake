haulyard_test(vehicle2_tests
  ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trailer_fork_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay2_test.cpp
)
# The test scenes' replays through the real runner: each reaches its goal headless.
foreach(scene IN ITEMS TestForklift TestTractor TestCaterpillar TestBulldozer)
  add_test(NAME vehicles2.${scene}Headless
           COMMAND haulyard --headless --scene ${scene} --replay data/replays/${scene}.replay --max-seconds 60
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/vehicles2-${scene}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(vehicles2.${scene}Headless PROPERTIES PASS_REGULAR_EXPRESSION "goal ${scene} time [0-9]")
endforeach()

haulyard_test(vehicle3_tests
  ${CMAKE_CURRENT_LIST_DIR}/excavator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_grab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay3_test.cpp
)
# The test scenes' replays through the real runner. The grab excavator's scene has a goal;
# the others end by the time limit, with no error or warning on the way.
add_test(NAME vehicles3.TestExcavatorGrabHeadless
         COMMAND haulyard --headless --scene TestExcavatorGrab --replay data/replays/TestExcavatorGrab.replay
                 --max-seconds 60 --prefs ${CMAKE_CURRENT_BINARY_DIR}/vehicles3-TestExcavatorGrab-prefs.json
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(vehicles3.TestExcavatorGrabHeadless PROPERTIES
                     PASS_REGULAR_EXPRESSION "goal TestExcavatorGrab time [0-9]")
foreach(scene IN ITEMS TestExcavatorHook TestTelescope TestWreckingBall)
  add_test(NAME vehicles3.${scene}Headless
           COMMAND haulyard --headless --scene ${scene} --replay data/replays/${scene}.replay --max-seconds 30
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/vehicles3-${scene}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(vehicles3.${scene}Headless PROPERTIES
                       PASS_REGULAR_EXPRESSION "timeout ${scene}" FAIL_REGULAR_EXPRESSION "error|warning")
endforeach()

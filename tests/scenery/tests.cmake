haulyard_test(scenery_tests
  ${CMAKE_CURRENT_LIST_DIR}/outline_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosives_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery_effects_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mechanisms_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replays_test.cpp
)
# The mechanism test scenes' replays through the real runner: each reaches its goal headless.
foreach(scene IN ITEMS TestOutlines TestExplosives TestBridge TestSeesaw TestRoads TestBarrier TestStoneWall TestWater)
  add_test(NAME scenery.${scene}Headless
           COMMAND haulyard --headless --replay data/replays/${scene}.replay --max-seconds 90
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/scenery-${scene}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenery.${scene}Headless PROPERTIES PASS_REGULAR_EXPRESSION "goal ${scene} time [0-9]")
endforeach()
# Backing into the wall sets the explosives off: the level ends in the fail dialog.
add_test(NAME scenery.TestExplosivesCrashHeadless
         COMMAND haulyard --headless --replay data/replays/TestExplosivesCrash.replay --max-seconds 60
                 --prefs ${CMAKE_CURRENT_BINARY_DIR}/scenery-crash-prefs.json
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenery.TestExplosivesCrashHeadless PROPERTIES PASS_REGULAR_EXPRESSION "fail TestExplosives fail-dialog")

haulyard_test(scenedata_tests ${CMAKE_CURRENT_LIST_DIR}/scene_data_test.cpp)
# The test scenes of the features that scene data switches on, each played from its
# replay through the real runner, with no error or warning on the way.
foreach(scene IN ITEMS TestDestroy TestTrailers TestTrailerBigTruck TestFlippedLoaders TestFlippedExcavators
                       TestDroneHeight TestCraneFloor)
  add_test(NAME scenedata.${scene}Headless
           COMMAND haulyard --headless --scene ${scene} --replay data/replays/${scene}.replay --max-seconds 60
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/scenedata-${scene}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenedata.${scene}Headless PROPERTIES
                       PASS_REGULAR_EXPRESSION "goal ${scene} time [0-9]" FAIL_REGULAR_EXPRESSION "error|warning")
endforeach()
# These end with the fail dialog: a failure detector, and the drone's crash.
foreach(scene IN ITEMS TestFailure TestDroneCrash)
  add_test(NAME scenedata.${scene}Headless
           COMMAND haulyard --headless --scene ${scene} --replay data/replays/${scene}.replay --max-seconds 60
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/scenedata-${scene}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenedata.${scene}Headless PROPERTIES
                       PASS_REGULAR_EXPRESSION "fail ${scene} fail-dialog" FAIL_REGULAR_EXPRESSION "error|warning")
endforeach()

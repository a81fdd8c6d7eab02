haulyard_test(scenedata_tests ${CMAKE_CURRENT_LIST_DIR}/scene_data_test.cpp)
# The test scenes of the features that scene data switches on, each played from its
# replay through the real runner, with no error or warning on the way. Most reach their
# goal; the failure detector's scene and the drone's crash end with the fail dialog.
foreach(entry IN ITEMS TestDestroy:goal TestTrailers:goal TestTrailerBigTruck:goal TestFlippedLoaders:goal
                       TestFlippedExcavators:goal TestDroneHeight:goal TestCraneFloor:goal
                       TestFailure:fail TestDroneCrash:fail)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 scene)
  list(GET parts 1 ending)
  if(ending STREQUAL "goal")
    set(expect "goal ${scene} time [0-9]")
  else()
    set(expect "fail ${scene} fail-dialog")
  endif()
  add_test(NAME scenedata.${scene}Headless
           COMMAND haulyard --headless --scene ${scene} --replay data/replays/${scene}.replay --max-seconds 60
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/scenedata-${scene}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenedata.${scene}Headless PROPERTIES
                       PASS_REGULAR_EXPRESSION "${expect}" FAIL_REGULAR_EXPRESSION "error|warning")
endforeach()

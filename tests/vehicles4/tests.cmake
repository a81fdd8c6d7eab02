haulyard_test(vehicle4_tests vehicles4/crane_drone_test.cpp)
# The test levels' replays through the real runner: each reaches its goal, with no error
# or warning on the way.
foreach(level IN ITEMS TestCrane TestDrone)
  add_test(NAME vehicles4.${level}Headless
           COMMAND haulyard --headless --scene ${level} --replay data/replays/${level}.replay --max-seconds 60
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/vehicles4-${level}-prefs.json
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(vehicles4.${level}Headless PROPERTIES
                       PASS_REGULAR_EXPRESSION "goal ${level} time" FAIL_REGULAR_EXPRESSION "error|warning")
endforeach()

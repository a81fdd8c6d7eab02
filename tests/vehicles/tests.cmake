haulyard_test(vehicle_tests vehicles/vehicle_test.cpp vehicles/item_test.cpp)
# The test level's replay through the real runner: it ends by the time limit, with no
# error or warning on the way (the level has no goal).
add_test(NAME vehicles.TestTrucksHeadless
         COMMAND haulyard --headless --scene TestTrucks --replay data/replays/TestTrucks.replay --max-seconds 30
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(vehicles.TestTrucksHeadless PROPERTIES
                     PASS_REGULAR_EXPRESSION "timeout TestTrucks" FAIL_REGULAR_EXPRESSION "error|warning")

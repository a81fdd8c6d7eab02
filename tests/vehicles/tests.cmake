haulyard_test(vehicle_tests vehicles/vehicle_test.cpp vehicles/item_test.cpp)

haulyard_test(loader_tests loader/loader_test.cpp loader/loader_physics_test.cpp loader/shipped_data_test.cpp)

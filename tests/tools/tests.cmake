haulyard_test(tools_tests tools/prefabs_test.cpp)

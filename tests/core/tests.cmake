haulyard_test(core_tests core/core_test.cpp core/frame_order_test.cpp)

haulyard_test(render_tests render/render_test.cpp render/sdl_input_test.cpp render/window_test.cpp render/controller_test.cpp)

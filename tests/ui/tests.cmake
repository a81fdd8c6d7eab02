haulyard_test(ui_tests ui/ui_test.cpp)

haulyard_test(hud_tests
  hud/controls_test.cpp
  hud/layout_test.cpp
  hud/camera_test.cpp
  hud/run_flow_test.cpp
  hud/hud_view_test.cpp
  hud/tables_test.cpp
)

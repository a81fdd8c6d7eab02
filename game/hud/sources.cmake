target_sources(game PRIVATE
  hud/register_hud.cpp
  hud/touch_manager.cpp
  hud/task_texts.cpp
  hud/vehicle_hud.cpp
  hud/hud_hints.cpp
  hud/demo_script.cpp
  hud/loading_screen.cpp
  hud/overview.cpp
)

target_sources(platform PRIVATE
  ui/register_ui.cpp
  ui/ui_system.cpp
)

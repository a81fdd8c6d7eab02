target_sources(platform PRIVATE
  ui/register_ui.cpp
  ui/text_layout.cpp
  ui/ui.cpp
  ui/ui_system.cpp
)

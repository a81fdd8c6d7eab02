target_sources(platform PRIVATE
  ui/ui_system.cpp
)

target_sources(game PRIVATE
  scenery/register_scenery.cpp
  scenery/camera_script.cpp
)

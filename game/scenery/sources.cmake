target_sources(game PRIVATE
  scenery/register_scenery.cpp
  scenery/camera_script.cpp
  scenery/explosives.cpp
  scenery/concrete_block.cpp
  scenery/debris.cpp
  scenery/scenery_effects.cpp
  scenery/level_hint.cpp
  scenery/bridge_manager.cpp
  scenery/hinged_part.cpp
  scenery/seesaw.cpp
  scenery/moving_roads.cpp
  scenery/level_button.cpp
  scenery/stone_wall.cpp
  scenery/water.cpp
)

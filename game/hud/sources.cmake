target_sources(game PRIVATE
  hud/register_hud.cpp
)

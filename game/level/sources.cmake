target_sources(game PRIVATE
  level/register_level.cpp
)

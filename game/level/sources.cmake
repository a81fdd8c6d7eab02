target_sources(game PRIVATE
  level/register_level.cpp
  level/lap_time_manager.cpp
  level/goal.cpp
  level/check_for_game_over.cpp
  level/outline.cpp
  level/bridge_part.cpp
  level/bridge_outline.cpp
  level/demo.cpp
  level/best_run.cpp
  level/ghost.cpp
)

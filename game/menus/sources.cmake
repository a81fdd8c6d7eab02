target_sources(game PRIVATE
  menus/register_menus.cpp
)

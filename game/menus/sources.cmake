target_sources(game PRIVATE
  menus/background_music.cpp
  menus/controller_bindings.cpp
  menus/menu_cloud.cpp
  menus/menu_common.cpp
  menus/options_menu.cpp
  menus/register_menus.cpp
  menus/ui_manager_levels.cpp
  menus/level_thumbnails.cpp
  menus/ui_manager_main.cpp
  menus/ui_manager_worlds.cpp
)

// Registers the behaviours of game/menus with the scene loader.
#include "game/menus/background_music.h"
#include "game/menus/menu_cloud.h"
#include "game/menus/options_menu.h"
#include "game/menus/register_menus.h"
#include "game/menus/ui_manager_levels.h"
#include "game/menus/ui_manager_main.h"
#include "game/menus/ui_manager_worlds.h"
#include "platform/core/registry.h"

namespace game {
// Makes the six menu behaviour types known to the component registry, one Register call for each.
// RegisterGameComponents calls it along with the other subsystems' functions; a new behaviour in
// this folder needs its own include and line here.
void RegisterMenusComponents() {
    hy::ComponentRegistry::Register<UIManagerMain>();
    hy::ComponentRegistry::Register<OptionsMenu>();
    hy::ComponentRegistry::Register<UIManagerWorlds>();
    hy::ComponentRegistry::Register<UIManagerLevels>();
    hy::ComponentRegistry::Register<BackgroundMusic>();
    hy::ComponentRegistry::Register<MenuCloud>();
}
}  // namespace game

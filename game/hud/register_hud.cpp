// Registers the behaviours of game/hud with the scene loader.
#include "game/hud/demo_script.h"
#include "game/hud/register_hud.h"
#include "game/hud/touch_manager.h"
#include "platform/core/registry.h"

namespace game {

void RegisterHudComponents() {
    hy::ComponentRegistry::Register<TouchManagerScript>();
    hy::ComponentRegistry::Register<DemoScript>();
}

}  // namespace game

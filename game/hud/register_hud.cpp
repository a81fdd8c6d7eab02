// Registers the behaviours of game/hud with the scene loader.
#include "game/hud/touch_manager.h"
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterHudComponents() { hy::ComponentRegistry::Register<TouchManagerScript>(); }
}  // namespace game

// Registers the behaviours of game/menus with the scene loader.
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterMenusComponents() {}
}  // namespace game

// Registers the behaviours of game/hud with the scene loader.
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterHudComponents() {}
}  // namespace game

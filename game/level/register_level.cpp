// Registers the behaviours of game/level with the scene loader.
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterLevelComponents() {}
}  // namespace game

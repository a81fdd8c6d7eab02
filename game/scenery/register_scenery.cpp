// Registers the behaviours of game/scenery with the scene loader.
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterSceneryComponents() {}
}  // namespace game

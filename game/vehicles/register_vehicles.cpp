// Registers the behaviours of game/vehicles with the scene loader.
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterVehiclesComponents() {}
}  // namespace game

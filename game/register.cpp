// Registers every game behaviour type with the scene loader.
#include "game/register.h"

#include "platform/core/registry.h"

namespace game {

void RegisterGameComponents() {}

}  // namespace game

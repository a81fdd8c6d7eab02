// Registers the behaviours of game/consent with the scene loader.
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterConsentComponents() {}
}  // namespace game

// Registers every game behaviour type with the scene loader.
#include "game/register.h"

namespace game {

void RegisterGameComponents() {
    RegisterLevelComponents();
    RegisterVehiclesComponents();
    RegisterHudComponents();
    RegisterSceneryComponents();
    RegisterMenusComponents();
    RegisterConsentComponents();
}

}  // namespace game

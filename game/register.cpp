// Registers every game behaviour type with the scene loader.
#include "game/register.h"

#include "game/consent/register_consent.h"
#include "game/hud/register_hud.h"
#include "game/level/register_level.h"
#include "game/menus/register_menus.h"
#include "game/scenery/register_scenery.h"
#include "game/vehicles/register_vehicles.h"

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

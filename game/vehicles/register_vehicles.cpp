// Registers the behaviours of game/vehicles (and the item behaviours) with the scene loader.
#include "game/level/base_item.h"
#include "game/register.h"
#include "game/vehicles/base_car.h"
#include "game/vehicles/big_truck.h"
#include "game/vehicles/load_area.h"
#include "game/vehicles/long_truck.h"
#include "game/vehicles/truck.h"
#include "game/vehicles/van.h"
#include "platform/core/registry.h"

namespace game {
void RegisterVehiclesComponents() {
    using hy::ComponentRegistry;
    ComponentRegistry::Register<BaseCarScriptC>();
    ComponentRegistry::Register<LoadAreaScript>();
    ComponentRegistry::Register<TruckScript>();
    ComponentRegistry::Register<TruckFlippedScript>();
    ComponentRegistry::Register<VanScript>();
    ComponentRegistry::Register<VanFlippedScript>();
    ComponentRegistry::Register<BigTruckScript>();
    ComponentRegistry::Register<BigTruckFlippedScript>();
    ComponentRegistry::Register<LongTruckScript>();
    ComponentRegistry::Register<LongTruckFlippedScript>();
    RegisterItemComponents();
}
}  // namespace game

// Registers the behaviours of game/vehicles (and the item behaviours) with the scene loader.
#include "game/level/base_item.h"
#include "game/vehicles/base_car.h"
#include "game/vehicles/big_truck.h"
#include "game/vehicles/bulldozer.h"
#include "game/vehicles/caterpillar.h"
#include "game/vehicles/crane.h"
#include "game/vehicles/drone.h"
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/excavator_hook.h"
#include "game/vehicles/excavator_telescope.h"
#include "game/vehicles/excavator_wrecking_ball.h"
#include "game/vehicles/forklift.h"
#include "game/vehicles/hook_grab.h"
#include "game/vehicles/load_area.h"
#include "game/vehicles/long_truck.h"
#include "game/vehicles/propel.h"
#include "game/vehicles/register_vehicles.h"
#include "game/vehicles/tractor.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/truck.h"
#include "game/vehicles/van.h"
#include "platform/core/registry.h"

namespace game {
// Registration is by class, so each new behaviour needs its own line here or in one of the two
// functions called at the end.
void RegisterVehiclesComponents() {
    using hy::ComponentRegistry;
    ComponentRegistry::Register<BaseCarScriptC>();
    ComponentRegistry::Register<LoadAreaScript>();
    ComponentRegistry::Register<TruckScript>();
    // A flipped vehicle is a class of its own, so registering the plain one does not cover it.
    ComponentRegistry::Register<TruckFlippedScript>();
    ComponentRegistry::Register<VanScript>();
    ComponentRegistry::Register<VanFlippedScript>();
    ComponentRegistry::Register<BigTruckScript>();
    ComponentRegistry::Register<BigTruckFlippedScript>();
    ComponentRegistry::Register<LongTruckScript>();
    ComponentRegistry::Register<LongTruckFlippedScript>();
    ComponentRegistry::Register<ForkliftScript>();
    ComponentRegistry::Register<ForkliftFlippedScript>();
    ComponentRegistry::Register<ColliderForCheckingForkliftScript>();
    ComponentRegistry::Register<TractorScript>();
    ComponentRegistry::Register<TractorFlippedScript>();
    ComponentRegistry::Register<TrailerScript>();
    ComponentRegistry::Register<TrailerBackDoorScript>();
    ComponentRegistry::Register<BulldozerScript>();
    ComponentRegistry::Register<BulldozerFlippedScript>();
    ComponentRegistry::Register<CaterpillarScript>();
    ComponentRegistry::Register<CaterpillarFlippedScript>();
    // The crane's hook looks for its vehicle by the type name "CraneWithHookScript". If this class
    // is renamed, the string in the hook's traits row must change too, or the hook finds no
    // vehicle. The same holds for the drone and for the hook, telescope and wrecking ball
    // excavators below.
    ComponentRegistry::Register<CraneWithHookScript>();
    ComponentRegistry::Register<CraneWithHookFlippedScript>();
    ComponentRegistry::Register<CraneScript_002Dold>();
    ComponentRegistry::Register<DroneScript>();
    // The rotor animation is a behaviour separate from DroneScript, with its own sprite list in
    // the scene data, so it needs its own entry.
    ComponentRegistry::Register<PropelScript>();
    ComponentRegistry::Register<ExcavatorWithGrabScript>();
    ComponentRegistry::Register<ExcavatorWithGrabFlippedScript>();
    ComponentRegistry::Register<ExcavatorWithHookScript>();
    ComponentRegistry::Register<ExcavatorWithHookFlippedScript>();
    ComponentRegistry::Register<ExcavatorWithTelescopeScript>();
    ComponentRegistry::Register<ExcavatorWithTelescopeFlippedScript>();
    ComponentRegistry::Register<SensorTelescopeHookScript>();
    ComponentRegistry::Register<ExcavatorWithWreckingBallScript>();
    ComponentRegistry::Register<ExcavatorWithWreckingBallFlippedScript>();
    // Adds the nine hook grab classes, whose list is kept beside their constructors; a new hook
    // class belongs there and not here.
    RegisterHookGrabComponents();
    // Items are included so that one call covers the vehicles and what they carry; the telescope's
    // hook looks for a BaseItemScript on the item it takes.
    RegisterItemComponents();
}
}  // namespace game

// The truck (Id 11) and its flipped twin facing left (Id 24).
#pragma once
#include "game/vehicles/road_vehicle.h"

namespace game {

/// Truck: TopSpeed 6, Torque 65, BrakeForce 0.9, with a handbrake.
class TruckScript final : public RoadVehicleScript {
    HY_COMPONENT(TruckScript)
public:
    TruckScript();
};

/// Flipped truck: TopSpeed 6, Torque 70, BrakeForce 0.9; its handbrake control has no
/// effect.
class TruckFlippedScript final : public RoadVehicleScript {
    HY_COMPONENT(TruckFlippedScript)
public:
    TruckFlippedScript();
};

extern const RoadVehicleTraits kTruckTraits;
extern const RoadVehicleTraits kTruckFlippedTraits;

}  // namespace game

// The van (Id 12) and its flipped twin facing left (Id 25). No handbrake.
#pragma once
#include "game/vehicles/road_vehicle.h"

namespace game {

/// Van: TopSpeed 7, Torque 65, BrakeForce 0.85; no hints, no level tuning.
class VanScript final : public RoadVehicleScript {
    HY_COMPONENT(VanScript)
public:
    VanScript();
};

/// Flipped van: as the van, with its own loading hints.
class VanFlippedScript final : public RoadVehicleScript {
    HY_COMPONENT(VanFlippedScript)
public:
    VanFlippedScript();
};

extern const RoadVehicleTraits kVanTraits;
extern const RoadVehicleTraits kVanFlippedTraits;

}  // namespace game

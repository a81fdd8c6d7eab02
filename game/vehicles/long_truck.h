// The long truck on three wheels (Id 9) and its flipped twin (Id 22).
#pragma once
#include <cstdint>

#include "game/vehicles/road_vehicle.h"

namespace game {

/// Long truck: TopSpeed 6, Torque 80, BrakeForce 0.925, handbrake; wheels front,
/// middle, rear.
class LongTruckScript final : public RoadVehicleScript {
    HY_COMPONENT(LongTruckScript)
public:
    LongTruckScript();
};

/// Flipped long truck: as the long truck, with its own tuning and hints.
class LongTruckFlippedScript final : public RoadVehicleScript {
    HY_COMPONENT(LongTruckFlippedScript)
public:
    LongTruckFlippedScript();
    /// This class's name for the handbrake press counter last acted on.
    int32_t& TouchIdCheck = TouchIdCheckHandbrake;
};

extern const RoadVehicleTraits kLongTruckTraits;
extern const RoadVehicleTraits kLongTruckFlippedTraits;

}  // namespace game

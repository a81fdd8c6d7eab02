// The big truck with a tipping loader bed (Id 0) and its flipped twin (Id 13).
#pragma once
#include "game/vehicles/road_vehicle.h"

namespace game {

/// Big truck: TopSpeed 6.5, Torque 200, BrakeForce 0.75, handbrake; "up" (w) tips the
/// bed at -LoaderSpeed, "down" (s) lowers it at +LoaderSpeed (25, 10 in world 9 level 12).
class BigTruckScript final : public BigTruckBaseScript {
    HY_COMPONENT(BigTruckScript)
public:
    BigTruckScript();
};

/// Flipped big truck: as the big truck with the loader signs reversed and the loader
/// speed fixed at 25 in every level.
class BigTruckFlippedScript final : public BigTruckBaseScript {
    HY_COMPONENT(BigTruckFlippedScript)
public:
    BigTruckFlippedScript();
};

extern const RoadVehicleTraits kBigTruckTraits;
extern const RoadVehicleTraits kBigTruckFlippedTraits;

}  // namespace game

/*
 * Holds the constants that turn one shared base class into two trucks. Each traits object joins an
 * Id, drive values and signs with its own tuning and hint tables, and each constructor hands one
 * to the base.
 */
#include "game/vehicles/big_truck.h"

namespace game {
namespace {

// Values left out of a row stay unset and change nothing: world 6 level 4 raises torque from 200
// to 225 but keeps the top speed and brake factor.
constexpr TuningRow kBigTruckTuning[] = {
    {6, Levels(4), {.torque = 225}},
    {4, Levels(3), {.torque = 250}},
    {9, Levels(12), {.partSpeed = 10}},
};

constexpr TuningRow kBigTruckFlippedTuning[] = {
    {5, Levels(4), {.torque = 250}},
    {8, Levels(4), {.torque = 250}},
};

// ShowLoadingHint stops at the first matching row, so a level belongs in one row only. Levels(1,
// 3) sets bits 1 and 3, which is 10.
constexpr HintRow kBigTruckHints[] = {
    {1, Levels(3), HintFlag::Phase1, kHintDriveTruckToGoal},
    {2, Levels(1, 3), HintFlag::Phase1, kHintDriveTruckToGoal},
    {3, Levels(9), HintFlag::Phase1, kHintDriveTruckToGoal},
    {4, Levels(3, 8), HintFlag::Phase1, kHintDriveTruckToGoal},
    {5, Levels(1), HintFlag::Phase1, kHintDriveTruckToGoal},
    {6, Levels(1, 4), HintFlag::Phase1, kHintDriveTruckToGoal},
    {7, Levels(3), HintFlag::Phase1, kHintDriveTruckToGoal},
};

constexpr HintRow kBigTruckFlippedHints[] = {
    {1, Levels(8), HintFlag::Phase1, "Load stones to the other truck."},
    {2, Levels(3, 10), HintFlag::Phase1, kHintDriveTruckToGoal},
    {4, Levels(2), HintFlag::Phase1, kHintDriveTruckToGoal},
    {5, Levels(4, 8), HintFlag::Phase1, kHintDriveTruckToGoal},
    {6, Levels(6), HintFlag::Phase1, kHintDriveTruckToGoal},
    {7, Levels(11), HintFlag::Phase1, kHintDriveTruckToGoal},
    {8, Levels(4), HintFlag::Phase1, kHintDriveTruckToGoal},
};

}  // namespace

// The header's extern declaration gives this const object external linkage; without it the name
// would be local to this source.
const RoadVehicleTraits kBigTruckTraits{vehicle_id::kBigTruck, 6.5f, 200.0f, 0.75f, HandbrakeKind::Toggle,
                                    false, -1.0f, true, kBigTruckTuning, kBigTruckHints};
const RoadVehicleTraits kBigTruckFlippedTraits{vehicle_id::kBigTruck + vehicle_id::kFlippedOffset,
                                           6.5f, 200.0f, 0.75f, HandbrakeKind::Toggle,
                                           false, +1.0f, false, kBigTruckFlippedTuning,
                                           kBigTruckFlippedHints};

BigTruckScript::BigTruckScript() : BigTruckBaseScript(kBigTruckTraits) {}
BigTruckFlippedScript::BigTruckFlippedScript() : BigTruckBaseScript(kBigTruckFlippedTraits) {}

}  // namespace game

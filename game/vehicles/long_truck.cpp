/*
 * Holds the data that makes a general road vehicle into the long truck or its flipped twin: tuning
 * by level, hints by level and a traits row that points to both. The constructors only hand that
 * row to RoadVehicleScript, which does the work.
 */
#include "game/vehicles/long_truck.h"

namespace game {
namespace {

// In world 1, levels 4 and 8, top speed becomes 8 instead of 6 and torque 85 instead of 80.
constexpr TuningRow kLongTruckTuning[] = {
    {1, Levels(4, 8), {.topSpeed = 8, .torque = 85}},
};

// A topSpeed of 6 equals the creation value, so the rows that give it change only the torque, for
// example from 80 to 90.
constexpr TuningRow kLongTruckFlippedTuning[] = {
    {3, Levels(7), {.topSpeed = 6, .torque = 90}},
    {5, Levels(5), {.torque = 150}},
    {7, Levels(4), {.topSpeed = 6, .torque = 90}},
    {9, Levels(10), {.topSpeed = 6, .torque = 115}},
};

constexpr HintRow kLongTruckHints[] = {
    {1, Levels(4, 10), HintFlag::Phase1, kHintDriveTruckToGoal},
    {1, Levels(8), HintFlag::Phase2, kHintDriveTruckToGoal},
    {2, Levels(2), HintFlag::Phase1, kHintDriveTruckToGoal},
    {2, Levels(8), HintFlag::Phase1, "Drive the truck under the crane and move objects in their outlines."},
    {4, Levels(4), HintFlag::Phase1, kHintDriveTruckToGoal},
    {5, Levels(7), HintFlag::Phase1, kHintDriveTruckToGoal},
    {7, Levels(9), HintFlag::Phase1, kHintDriveTruckToGoal},
};

constexpr HintRow kLongTruckFlippedHints[] = {
    {1, Levels(4), HintFlag::Phase1, kHintDriveTruckToGoal},
    {1, Levels(8), HintFlag::Phase2, kHintDriveTruckToGoal},
    {2, Levels(5), HintFlag::Phase1, kHintDriveTruckToGoal},
    {3, Levels(7), HintFlag::Phase1, kHintDriveTruckToGoal},
    {5, Levels(5), HintFlag::Phase1, kHintDriveTruckToGoal},
    {7, Levels(4), HintFlag::Phase1, kHintDriveTruckToGoal},
};

}  // namespace

// The true after the handbrake kind turns on the middle wheel; the 0 and false after it concern a
// loader bed, which this truck lacks.
const RoadVehicleTraits kLongTruckTraits{vehicle_id::kLongTruck, 6.0f, 80.0f, 0.925f, HandbrakeKind::Toggle,
                                     true, 0.0f, false, kLongTruckTuning, kLongTruckHints};
// The id is the plain truck's plus the common offset: 9 + 13 = 22.
const RoadVehicleTraits kLongTruckFlippedTraits{vehicle_id::kLongTruck + vehicle_id::kFlippedOffset,
                                            6.0f, 80.0f, 0.925f, HandbrakeKind::Toggle,
                                            true, 0.0f, false, kLongTruckFlippedTuning,
                                            kLongTruckFlippedHints};

LongTruckScript::LongTruckScript() : RoadVehicleScript(kLongTruckTraits) {}
LongTruckFlippedScript::LongTruckFlippedScript() : RoadVehicleScript(kLongTruckFlippedTraits) {}

}  // namespace game

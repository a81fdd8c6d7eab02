/*
 * Holds the level tuning, hints and drive constants of the two truck classes as constant tables;
 * the behaviour comes from the road vehicle base. Each constructor passes its row to the base,
 * which keeps only a reference, and the row in turn views its tables through spans. Rows and
 * tables must therefore outlive the trucks, which their static storage ensures.
 */
#include "game/vehicles/truck.h"

namespace game {
namespace {

// Rows are keyed by world and level and name only the values they set: world 3 level 12 sets top
// speed 5.5 and torque 90, world 3 level 2 just torque 60. No world and level pair occurs twice,
// so no two rows compete.
constexpr TuningRow kTruckTuning[] = {
    {1, Levels(2), {.torque = 60}},
    {3, Levels(12), {.topSpeed = 5.5f, .torque = 90}},
    {3, Levels(2), {.torque = 60}},
    {4, Levels(11), {.torque = 90}},
    {5, Levels(6), {.torque = 57}},
    {7, Levels(1), {.torque = 75}},
    {8, Levels(2), {.torque = 75}},
    {9, Levels(6), {.torque = 110}},
    {9, Levels(5), {.torque = 50, .brakeForce = 0.9f}},
};

// Levels takes a list, not a range: Levels(7, 10) leaves out 8 and 9.
constexpr TuningRow kTruckFlippedTuning[] = {
    {9, Levels(8), {.torque = 150}},
    {4, Levels(7, 10), {.torque = 55, .brakeForce = 0.925f}},
    {4, Levels(12), {.torque = 50}},
};

// World 2 needs two rows because level 3 has its own text and arrow animation, while level 11 uses
// the shared text.
constexpr HintRow kTruckHints[] = {
    {1, Levels(1, 2, 7, 9), HintFlag::Phase1, kHintDriveTruckToGoal},
    {2, Levels(11), HintFlag::Phase1, kHintDriveTruckToGoal},
    {2, Levels(3), HintFlag::Phase1,
     "Drive the truck to the goal. Use red button to get the wrecking ball vehicle out of way.",
     HintExtra::ShowDestroyBtnArrowAnim},
    {3, Levels(8, 12), HintFlag::Phase1, kHintDriveTruckToGoal},
    {4, Levels(1, 5, 9, 11), HintFlag::Phase1, kHintDriveTruckToGoal},
    {5, Levels(6, 10), HintFlag::Phase1, kHintDriveTruckToGoal},
    {6, Levels(2, 12), HintFlag::Phase1, kHintDriveTruckToGoal},
    {7, Levels(1, 8), HintFlag::Phase1, kHintDriveTruckToGoal},
};

// World 3 is split in the same way, but its level 3 row asks for ShowDestroyBtnArrowAnim2.
constexpr HintRow kTruckFlippedHints[] = {
    {1, Levels(2, 7), HintFlag::Phase1, kHintDriveTruckToGoal},
    {2, Levels(9), HintFlag::Phase1, kHintDriveTruckToGoal},
    {3, Levels(1, 6), HintFlag::Phase1, kHintDriveTruckToGoal},
    {3, Levels(3), HintFlag::Phase1,
     "Drive the truck to the goal. Use red button to get other vehicles out of way, if needed.",
     HintExtra::ShowDestroyBtnArrowAnim2},
    {4, Levels(7, 10, 12), HintFlag::Phase1, kHintDriveTruckToGoal},
    {5, Levels(2), HintFlag::Phase1, kHintDriveTruckToGoal},
    {6, Levels(7, 8, 10), HintFlag::Phase1, kHintDriveTruckToGoal},
    {7, Levels(2, 5), HintFlag::Phase1, kHintDriveTruckToGoal},
    {8, Levels(7, 8), HintFlag::Phase1, kHintDriveTruckToGoal},
};

}  // namespace

// Values are positional, so their order must match RoadVehicleTraits. After the handbrake, false,
// 0.0f, false mean no middle wheel, no loader sign and no tuned loader speed.
const RoadVehicleTraits kTruckTraits{vehicle_id::kTruck, 6.0f, 65.0f, 0.9f, HandbrakeKind::Toggle,
                                 false, 0.0f, false, kTruckTuning, kTruckHints};
const RoadVehicleTraits kTruckFlippedTraits{vehicle_id::kTruck + vehicle_id::kFlippedOffset,
                                        6.0f, 70.0f, 0.9f, HandbrakeKind::Ignored,
                                        false, 0.0f, false, kTruckFlippedTuning, kTruckFlippedHints};

TruckScript::TruckScript() : RoadVehicleScript(kTruckTraits) {}
TruckFlippedScript::TruckFlippedScript() : RoadVehicleScript(kTruckFlippedTraits) {}

}  // namespace game

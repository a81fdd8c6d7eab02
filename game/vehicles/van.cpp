/*
 * Supplies the constant rows of the two vans, whose behaviour comes from the road vehicle base;
 * their drive constants are equal, so the id and the hints are what set the rows apart.
 */
#include "game/vehicles/van.h"

namespace game {
namespace {

constexpr const char* kHintDriveVanToGoal = "Drive the van to the goal.";

constexpr HintRow kVanFlippedHints[] = {
    {1, Levels(1), HintFlag::Phase1, kHintDriveVanToGoal},
    {2, Levels(4, 7), HintFlag::Phase1, kHintDriveVanToGoal},
};

}  // namespace

// The two empty braces are the tuning and hint spans, in that order.
const RoadVehicleTraits kVanTraits{vehicle_id::kVan, 7.0f, 65.0f, 0.85f, HandbrakeKind::None,
                               false, 0.0f, false, {}, {}};
const RoadVehicleTraits kVanFlippedTraits{vehicle_id::kVan + vehicle_id::kFlippedOffset,
                                      7.0f, 65.0f, 0.85f, HandbrakeKind::None,
                                      false, 0.0f, false, {}, kVanFlippedHints};

VanScript::VanScript() : RoadVehicleScript(kVanTraits) {}
VanFlippedScript::VanFlippedScript() : RoadVehicleScript(kVanFlippedTraits) {}

}  // namespace game

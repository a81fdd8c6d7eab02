#include "game/vehicles/van.h"

namespace game {
namespace {

constexpr const char* kHintDriveVanToGoal = "Drive the van to the goal.";

constexpr HintRow kVanFlippedHints[] = {
    {1, Levels(1), HintFlag::Phase1, kHintDriveVanToGoal},
    {2, Levels(4, 7), HintFlag::Phase1, kHintDriveVanToGoal},
};

}  // namespace

const RoadVehicleSpec kVanSpec{vehicle_id::kVan, 7.0f, 65.0f, 0.85f, HandbrakeKind::None,
                               false, 0.0f, false, {}, {}};
const RoadVehicleSpec kVanFlippedSpec{vehicle_id::kVan + vehicle_id::kFlippedOffset,
                                      7.0f, 65.0f, 0.85f, HandbrakeKind::None,
                                      false, 0.0f, false, {}, kVanFlippedHints};

VanScript::VanScript() : RoadVehicleScript(kVanSpec) {}
VanFlippedScript::VanFlippedScript() : RoadVehicleScript(kVanFlippedSpec) {}

}  // namespace game

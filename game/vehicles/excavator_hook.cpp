/*
 * Supplies the constants of the two hook excavators and hands them to the shared excavator code,
 * which does the driving and arm movement.
 */
#include "game/vehicles/excavator_hook.h"

namespace game {
namespace {
// In world 7 level 10 torque falls from 100 to 90 and the hook holder's speed from 25 to 22; top
// speed stays 6.
const ExcavatorTuningRow kHookFlippedTuning[] = {
    {7, Levels(10), {}, 90.0f, 12.0f, 12.0f, 22.0f},
};
}  // namespace

const ExcavatorTraits kExcavatorWithHookTraits{
    vehicle_id::kExcavatorWithHook, 6.0f, 100.0f, 0.75f, 9.0f, 15.0f, 25.0f, false,
    kArm1Controls, kArm2Controls, kGrabControls, -1.0f, -1.0f, -1.0f, {}};
const ExcavatorTraits kExcavatorWithHookFlippedTraits{
    vehicle_id::kExcavatorWithHook + vehicle_id::kFlippedOffset, 6.0f, 100.0f, 0.75f, 15.0f, 15.0f, 25.0f, false,
    kArm1Controls, kArm2Controls, kGrabControls, +1.0f, +1.0f, -1.0f, kHookFlippedTuning};

ExcavatorWithHookScript::ExcavatorWithHookScript() : ExcavatorWithHookBaseScript(kExcavatorWithHookTraits) {}
ExcavatorWithHookFlippedScript::ExcavatorWithHookFlippedScript()
    : ExcavatorWithHookBaseScript(kExcavatorWithHookFlippedTraits) {}

}  // namespace game

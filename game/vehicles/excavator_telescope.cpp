/*
 * Adapts the shared excavator to a stick that slides instead of turning, and lights a lamp when
 * the hook can take an item. The shared input code calls the overridden stick mover, which drives
 * a slider motor. The lamp sensor counts item colliders through trigger events and turns the count
 * into a colour each frame.
 */
#include "game/vehicles/excavator_telescope.h"

#include "game/level/level_registry.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {
namespace {
// World 8 level 12 sets two telescopes to place items in outlines side by side: slower
// booms and hooks for the fine work.
const ExcavatorTuningRow kTelescopeTuning[] = {
    {8, Levels(12), {}, {}, 9.0f, 1.2f, 22.0f},
};
const ExcavatorTuningRow kTelescopeFlippedTuning[] = {
    {8, Levels(12), {}, {}, 9.0f, 1.2f, 22.0f},
};
}  // namespace

const ExcavatorTraits kExcavatorWithTelescopeTraits{
    vehicle_id::kExcavatorWithTelescope, 6.0f, 100.0f, 0.75f, 12.0f, 1.6f, 30.0f, true,
    kArm1Controls, kArm2Controls, kGrabControls, -1.0f, -1.0f, -1.0f, kTelescopeTuning};
// Only the boom sign flips: the tube's up sign stays -1, so holding up gives -1.6 and slides it
// out on both twins.
const ExcavatorTraits kExcavatorWithTelescopeFlippedTraits{
    vehicle_id::kExcavatorWithTelescope + vehicle_id::kFlippedOffset, 6.0f, 100.0f, 0.75f, 12.0f, 1.6f, 30.0f, true,
    kArm1Controls, kArm2Controls, kGrabControls, +1.0f, -1.0f, -1.0f, kTelescopeFlippedTuning};

ExcavatorWithTelescopeScript::ExcavatorWithTelescopeScript()
    : ExcavatorWithTelescopeBaseScript(kExcavatorWithTelescopeTraits) {}
ExcavatorWithTelescopeFlippedScript::ExcavatorWithTelescopeFlippedScript()
    : ExcavatorWithTelescopeBaseScript(kExcavatorWithTelescopeFlippedTraits) {}

void ExcavatorWithTelescopeBaseScript::OnCreate() {
    ExcavatorBaseScript::OnCreate();
    sliderArm2 = Arm2 ? Arm2->GetComponent<hy::SliderJoint>() : nullptr;
}

void ExcavatorWithTelescopeBaseScript::MoveArm2(float speed) { SetMotorSpeed(sliderArm2.Get(), speed); }

// The hook's sensor --------------------------------------------------------------------------

void SensorTelescopeHookScript::Describe(hy::Fields& f) {
    f.Field("Vehicle", Vehicle);
    f.Field("Lamp", Lamp);
    f.Field("LampOn", LampOn);
    f.Field("LampOff", LampOff);
}

void SensorTelescopeHookScript::OnCreate() {
    // A vehicle set in the scene is kept; otherwise the search starts at the parent and stops at
    // the nearest match.
    for (hy::GameObject* o = gameObject()->parent(); o && !Vehicle; o = o->parent())
        Vehicle = o->GetComponent<BaseCarScript>();
    layerItem_ = hy::Layers::IndexOf("Item");
    if (Vehicle && Vehicle->LapTimeManager) layerItem_ = Vehicle->LapTimeManager->layerItem;
    ItemsInReach = 0;
}

void SensorTelescopeHookScript::OnTriggerEnter(hy::Collider& other) {
    if (other.gameObject()->layer() == layerItem_) ++ItemsInReach;
}

void SensorTelescopeHookScript::OnTriggerExit(hy::Collider& other) {
    // The check for a positive count keeps it from going below 0 on an exit whose entry was not
    // counted.
    if (other.gameObject()->layer() == layerItem_ && ItemsInReach > 0) --ItemsInReach;
}

void SensorTelescopeHookScript::OnFrame() {
    if (!Lamp) return;
    // With one collider in reach and an empty hook the lamp shows LampOn; without a vehicle it
    // stays at LampOff.
    const bool ready = ItemsInReach > 0 && Vehicle && !Vehicle->ItemIsGrabbed;
    Lamp->color = ready ? LampOn : LampOff;
}

}  // namespace game

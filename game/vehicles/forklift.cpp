/*
 * Adds a sliding fork to the shared road vehicle and keeps a checking collider level with it. The
 * fork's controls become flags, and the flags become a slider motor speed; the road vehicle's
 * level tuning can reach the fork speed. The collider follower records both heights at start and
 * measures the fork's travel against them each frame.
 */
#include "game/vehicles/forklift.h"

#include "game/controls/controls.h"
#include "game/vehicles/part_vehicle.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// In world 4 levels 7 and 10 torque drops from 80 to 60 and braking rises from 0.8 to 0.85; the
// fork speed is not named there.
constexpr TuningRow kForkliftFlippedTuning[] = {
    {9, Levels(12), {.torque = 70, .partSpeed = 1}},
    {4, Levels(7, 10), {.torque = 60, .brakeForce = 0.85f}},
};

}  // namespace

const RoadVehicleTraits kForkliftRow{vehicle_id::kForklift, 4.5f, 80.0f, 0.8f, HandbrakeKind::Toggle,
                                    false, 0.0f, false, {}, {}};
const RoadVehicleTraits kForkliftFlippedRow{vehicle_id::kForklift + vehicle_id::kFlippedOffset,
                                           4.5f, 80.0f, 0.8f, HandbrakeKind::Toggle,
                                           false, 0.0f, false, kForkliftFlippedTuning, {}};

ForkliftScript::ForkliftScript() : ForkliftBaseScript(kForkliftRow) {}
ForkliftFlippedScript::ForkliftFlippedScript() : ForkliftBaseScript(kForkliftFlippedRow) {}

void ForkliftBaseScript::Describe(hy::Fields& f) {
    RoadVehicleScript::Describe(f);
    f.Field("Lift", Lift);
}

void ForkliftBaseScript::OnCreate() {
    RoadVehicleScript::OnCreate();
    LiftSpeed = 1.0f;
    sliderLift = Lift ? Lift->GetComponent<hy::SliderJoint>() : nullptr;
}

void ForkliftBaseScript::DisableAllMovements() {
    RoadVehicleScript::DisableAllMovements();
    // Without this the slider motor would keep the speed set by the last input step.
    SetMotorSpeed(sliderLift.Get(), 0.0f);
}

void ForkliftBaseScript::ReadPartControls() {
    const Controls* tm = TouchManager();
    LiftUp = ReadControl(tm && tm->BtnRightPanelUpTouched, "w");
    LiftDown = ReadControl(tm && tm->BtnRightPanelDownTouched, "s");
}

void ForkliftBaseScript::MoveParts() {
    SetMotorSpeed(sliderLift.Get(), UpDownSpeed(LiftUp, LiftDown, -LiftSpeed, LiftSpeed));
}

// Checking collider follower ---------------------------------------------------------

void ColliderForCheckingForkliftScript::Describe(hy::Fields& f) { f.Field("Lift", Lift); }

void ColliderForCheckingForkliftScript::OnStart() {
    if (Lift) InitialYPosForLift = Lift->transform().Position().y;
    InitialYPosForThis = transform().Position().y;
}

void ColliderForCheckingForkliftScript::OnFrame() {
    if (!Lift) return;
    hy::Transform& t = transform();
    const hy::Vec3 p = t.Position();
    // The height is rebuilt from the start values each frame, so no error builds up: a fork going
    // from 0.5 to 1.5 takes a collider from 0.8 to 1.8.
    t.SetPosition(hy::Vec3(p.x, InitialYPosForThis + (Lift->transform().Position().y - InitialYPosForLift), p.z));
}

}  // namespace game

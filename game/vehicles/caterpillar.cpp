/*
 * Turns the arm and bucket controls into hinge motor speeds for a tracked loader and its mirrored
 * twin. ReadPartControls stores the held controls as flags, and MoveParts turns those flags into
 * signed motor speeds. The signs and tuning come from a constant row chosen by the constructor, so
 * the two classes share the code below. OnCreate must set the default speeds before ApplyTuning
 * runs, or it would overwrite the tuned ones.
 */
#include "game/vehicles/caterpillar.h"

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

constexpr PartTuningRow kCaterpillarTuning[] = {
    {4, Levels(10), {.torque = 35, .brakeForce = 0.85f}},
    {6, Levels(12), {.torque = 35, .brakeForce = 0.85f, .armSpeed = 12, .grabSpeed = 18}},
    {6, Levels(11), {.torque = 25, .brakeForce = 0.85f, .armSpeed = 12, .grabSpeed = 18}},
    {6, Levels(8), {.torque = 30, .brakeForce = 0.85f, .armSpeed = 12, .grabSpeed = 18}},
    {7, Levels(10), {.torque = 35, .brakeForce = 0.85f, .armSpeed = 12, .grabSpeed = 18}},
    {7, Levels(1), {.torque = 35, .brakeForce = 0.85f, .armSpeed = 13, .grabSpeed = 19}},
    {9, Levels(9), {.torque = 35, .brakeForce = 0.85f, .armSpeed = 13, .grabSpeed = 22}},
    {9, Levels(7), {.torque = 28, .brakeForce = 0.85f, .armSpeed = 13, .grabSpeed = 22}},
};

constexpr PartTuningRow kCaterpillarFlippedTuning[] = {
    {9, Levels(9), {.torque = 35, .armSpeed = 13, .grabSpeed = 20}},
    {9, Levels(5), {.torque = 35, .armSpeed = 12, .grabSpeed = 18}},
    {6, Levels(8), {.torque = 30, .armSpeed = 12, .grabSpeed = 18}},
    {6, Levels(11), {.torque = 25, .brakeForce = 0.85f, .armSpeed = 12, .grabSpeed = 18}},
    {4, Levels(7), {.torque = 20, .brakeForce = 0.85f, .armSpeed = 10, .grabSpeed = 18}},
};

}  // namespace

// The script keeps a reference to its row, not a copy, so the row has to outlive the vehicles.
const CaterpillarRow kCaterpillarRow{
    {vehicle_id::kCaterpillar, 5.0f, 35.0f, 0.85f, false}, -1.0f, -1.0f, kCaterpillarTuning};
const CaterpillarRow kCaterpillarFlippedRow{
    {vehicle_id::kCaterpillar + vehicle_id::kFlippedOffset, 5.0f, 35.0f, 0.85f, false}, +1.0f, +1.0f,
    kCaterpillarFlippedTuning};

CaterpillarScript::CaterpillarScript() : CaterpillarBaseScript(kCaterpillarRow) {}
CaterpillarFlippedScript::CaterpillarFlippedScript() : CaterpillarBaseScript(kCaterpillarFlippedRow) {}

void CaterpillarBaseScript::Describe(hy::Fields& f) {
    TrackedVehicleScript::Describe(f);
    f.Field("Arm", Arm);
    f.Field("Flip", Flip);
}

void CaterpillarBaseScript::OnCreate() {
    TrackedVehicleScript::OnCreate();
    ArmSpeed = 14.0f;
    GrabSpeed = 25.0f;
    // Without an Arm the joint reference is null, and the later motor calls receive that null.
    hingeArm = Arm ? Arm->GetComponent<hy::HingeJoint>() : nullptr;
}

void CaterpillarBaseScript::DisableAllMovements() {
    // The base has no knowledge of hingeArm, which is declared in this class, so the arm has to be
    // stopped here.
    TrackedVehicleScript::DisableAllMovements();
    SetMotorSpeed(hingeArm.Get(), 0.0f);
    SetMotorSpeed(hingeGrab.Get(), 0.0f);
}

void CaterpillarBaseScript::ReadPartControls() {
    const Controls* tm = TouchManager();
    ArmUp = ReadControl(tm && tm->BtnLeftPanelUpTouched, "w");
    ArmDown = ReadControl(tm && tm->BtnLeftPanelDownTouched, "s");
    GrabUp = ReadControl(tm && tm->BtnRightPanelUpTouched, "up");
    GrabDown = ReadControl(tm && tm->BtnRightPanelDownTouched, "down");
}

void CaterpillarBaseScript::MoveParts() {
    const float arm = row_.armUpSign * ArmSpeed, grab = row_.grabUpSign * GrabSpeed;
    // With ArmSpeed tuned to 12, the normal loader passes -12 for up and 12 for down; the flipped
    // one passes 12 and -12. The products are formed anew per call, so a changed speed applies
    // from the next call.
    SetMotorSpeed(hingeArm.Get(), UpDownSpeed(ArmUp, ArmDown, arm, -arm));
    SetMotorSpeed(hingeGrab.Get(), UpDownSpeed(GrabUp, GrabDown, grab, -grab));
}

void CaterpillarBaseScript::ApplyTuning() { ApplyPartTuning(*this, row_.tuning, &ArmSpeed, &GrabSpeed); }

}  // namespace game

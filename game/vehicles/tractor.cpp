#include "game/vehicles/tractor.h"

#include "game/hud/touch_manager.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

constexpr PartTuningRow kTractorTuning[] = {
    {6, Levels(9), {.topSpeed = 5, .torque = 100, .brakeForce = 0.75f, .armSpeed = 16, .grabSpeed = 24}},
};

using TM = TouchManagerScript;

}  // namespace

const TractorSpec kTractorSpec{
    {vehicle_id::kTractor, 6.0f, 100.0f, 0.8f, HandbrakeKind::None, false, 0.0f, false, {}, {}},
    &TM::BtnRightPanelUp2Touched, &TM::BtnRightPanelDown2Touched,
    &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched,
    true, 0.0f, 0.0f, 0.0f, 0.0f,
    kTractorTuning};

const TractorSpec kTractorFlippedSpec{
    {vehicle_id::kTractor + vehicle_id::kFlippedOffset, 6.0f, 100.0f, 0.8f, HandbrakeKind::None, false, 0.0f,
     false, {}, {}},
    &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched,
    &TM::BtnRightPanelUp2Touched, &TM::BtnRightPanelDown2Touched,
    false, +20.0f, -20.0f, +35.0f, -25.0f,
    {}};

TractorScript::TractorScript() : TractorBaseScript(kTractorSpec) {}
TractorFlippedScript::TractorFlippedScript() : TractorBaseScript(kTractorFlippedSpec) {}

void TractorBaseScript::Describe(hy::Fields& f) {
    RoadVehicleScript::Describe(f);
    f.Field("Arm", Arm);
    f.Field("Grab", Grab);
}

void TractorBaseScript::OnCreate() {
    RoadVehicleScript::OnCreate();
    ArmSpeed = 20.0f;
    GrabSpeed = 30.0f;
    hingeArm = Arm ? Arm->GetComponent<hy::HingeJoint>() : nullptr;
    hingeGrab = Grab ? Grab->GetComponent<hy::HingeJoint>() : nullptr;
}

void TractorBaseScript::OnStart() {
    RoadVehicleScript::OnStart();
    ApplyPartTuning(*this, spec_.tuning, &ArmSpeed, &GrabSpeed);
}

void TractorBaseScript::DisableAllMovements() {
    RoadVehicleScript::DisableAllMovements();
    SetMotorSpeed(hingeArm.Get(), 0.0f);
    SetMotorSpeed(hingeGrab.Get(), 0.0f);
}

void TractorBaseScript::ReadPartControls() {
    const TouchManagerScript* tm = TouchManager();
    ArmUp = ReadControl(tm && tm->*spec_.armUp, "w");
    ArmDown = ReadControl(tm && tm->*spec_.armDown, "s");
    GrabUp = ReadControl(tm && tm->*spec_.grabUp, "up");
    GrabDown = ReadControl(tm && tm->*spec_.grabDown, "down");
}

void TractorBaseScript::MoveParts() {
    if (spec_.speedsFromFields) {
        SetMotorSpeed(hingeArm.Get(), UpDownSpeed(ArmUp, ArmDown, -ArmSpeed, ArmSpeed));
        SetMotorSpeed(hingeGrab.Get(), UpDownSpeed(GrabUp, GrabDown, -GrabSpeed, GrabSpeed));
    } else {
        SetMotorSpeed(hingeArm.Get(), UpDownSpeed(ArmUp, ArmDown, spec_.armUpSpeed, spec_.armDownSpeed));
        SetMotorSpeed(hingeGrab.Get(), UpDownSpeed(GrabUp, GrabDown, spec_.grabUpSpeed, spec_.grabDownSpeed));
    }
}

}  // namespace game

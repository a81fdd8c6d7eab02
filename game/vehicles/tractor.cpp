/*
 * Works two motorised hinges from button pairs on top of the road vehicle behaviour, with a
 * constant row per class choosing the buttons, speeds and tuning. The base reads the part controls
 * before it drives and moves the parts afterwards, so the flags stored by the first step become
 * motor speeds in the last. The speed fields are set at creation and tuned at start, and they move
 * the hinges only for a row with speedsFromFields.
 */
#include "game/vehicles/tractor.h"

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// Against the class constants, top speed drops from 6 to 5, the arm from 20 to 16 and the grab
// from 30 to 24, while torque stays at 100.
constexpr PartTuningRow kTractorTuning[] = {
    {6, Levels(9), {.topSpeed = 5, .torque = 100, .brakeForce = 0.75f, .armSpeed = 16, .grabSpeed = 24}},
};

using TM = Controls;

}  // namespace

// The four zero speeds are placeholders: with speedsFromFields true, MoveParts does not read them.
const TractorRow kTractorRow{
    {vehicle_id::kTractor, 6.0f, 100.0f, 0.8f, HandbrakeKind::None, false, 0.0f, false, {}, {}},
    &TM::BtnRightPanelUp2Touched, &TM::BtnRightPanelDown2Touched,
    &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched,
    true, 0.0f, 0.0f, 0.0f, 0.0f,
    kTractorTuning};

// Up is positive here and negative in the unflipped row. The grab rises at 35 but lowers at 25,
// which a single speed field could not express.
const TractorRow kTractorFlippedRow{
    {vehicle_id::kTractor + vehicle_id::kFlippedOffset, 6.0f, 100.0f, 0.8f, HandbrakeKind::None, false, 0.0f,
     false, {}, {}},
    &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched,
    &TM::BtnRightPanelUp2Touched, &TM::BtnRightPanelDown2Touched,
    false, +20.0f, -20.0f, +35.0f, -25.0f,
    {}};

TractorScript::TractorScript() : TractorBaseScript(kTractorRow) {}
TractorFlippedScript::TractorFlippedScript() : TractorBaseScript(kTractorFlippedRow) {}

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
    // Runs after creation has set the default speeds, so that a matching level row overrides them
    // and not the reverse.
    ApplyPartTuning(*this, row_.tuning, &ArmSpeed, &GrabSpeed);
}

void TractorBaseScript::DisableAllMovements() {
    RoadVehicleScript::DisableAllMovements();
    SetMotorSpeed(hingeArm.Get(), 0.0f);
    SetMotorSpeed(hingeGrab.Get(), 0.0f);
}

void TractorBaseScript::ReadPartControls() {
    const Controls* tm = TouchManager();
    // The null test comes first because the row's member pointer can only be applied to an
    // existing Controls object.
    ArmUp = ReadControl(tm && tm->*row_.armUp, "w");
    ArmDown = ReadControl(tm && tm->*row_.armDown, "s");
    GrabUp = ReadControl(tm && tm->*row_.grabUp, "up");
    GrabDown = ReadControl(tm && tm->*row_.grabDown, "down");
}

void TractorBaseScript::MoveParts() {
    if (row_.speedsFromFields) {
        SetMotorSpeed(hingeArm.Get(), UpDownSpeed(ArmUp, ArmDown, -ArmSpeed, ArmSpeed));
        SetMotorSpeed(hingeGrab.Get(), UpDownSpeed(GrabUp, GrabDown, -GrabSpeed, GrabSpeed));
    } else {
        SetMotorSpeed(hingeArm.Get(), UpDownSpeed(ArmUp, ArmDown, row_.armUpSpeed, row_.armDownSpeed));
        SetMotorSpeed(hingeGrab.Get(), UpDownSpeed(GrabUp, GrabDown, row_.grabUpSpeed, row_.grabDownSpeed));
    }
}

}  // namespace game

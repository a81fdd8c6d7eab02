/*
 * Drives an excavator from a row of constants: the constructor picks the row, creation copies it
 * into the instance's own fields and finds the hinges, and start overlays the values tuned for the
 * current level. Each step with input turns touches and keys into flags, drives the wheels, then
 * turns the flags into signed joint speeds. Stick and end piece move through virtual calls, so a
 * derived vehicle can use another joint while input and stopping stay shared.
 */
#include "game/vehicles/excavator_grab.h"

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {
namespace {
using TM = Controls;

const ExcavatorTuningRow kGrabTuning[] = {
    {3, Levels(12), 5.0f, 200.0f, 12.0f, 20.0f, 30.0f},
};
// Top speed is left unset, so the 6 from creation stays. In world 7 level 11 the torque becomes 80
// and the arm speeds 12, 17 and 37.
const ExcavatorTuningRow kGrabFlippedTuning[] = {
    {4, Levels(10), {}, 75.0f, 9.0f, 13.0f, 30.0f},
    {5, Levels(6), {}, 80.0f, 10.0f, 15.0f, 35.0f},
    {7, Levels(11), {}, 80.0f, 12.0f, 17.0f, 37.0f},
    {9, Levels(3), {}, 75.0f, 10.0f, 15.0f, 35.0f},
    {9, Levels(11), {}, 90.0f, 11.0f, 17.0f, 35.0f},
};
}  // namespace

// Other source files copy these pairs into their traits rows during static initialisation. The
// initialisers must stay constant expressions, so that the pairs are filled before any such copy
// runs.
const ControlPair kArm1Controls{&TM::BtnLeftPanelUpTouched, &TM::BtnLeftPanelDownTouched, "w", "s"};
const ControlPair kArm2Controls{&TM::BtnCircleUpTouched, &TM::BtnCircleDownTouched, "up", "down"};
const ControlPair kGrabControls{&TM::BtnCircleRightTouched, &TM::BtnCircleLeftTouched, "right", "left"};

const ExcavatorTraits kExcavatorWithGrabTraits{
    vehicle_id::kExcavatorWithGrab, 6.0f, 90.0f, 0.75f, 12.0f, 20.0f, 30.0f, true,
    kArm1Controls, kArm2Controls, kGrabControls, -1.0f, -1.0f, -1.0f, kGrabTuning};
const ExcavatorTraits kExcavatorWithGrabFlippedTraits{
    vehicle_id::kExcavatorWithGrab + vehicle_id::kFlippedOffset, 6.0f, 90.0f, 0.75f, 12.0f, 20.0f, 30.0f, true,
    kArm1Controls, kArm2Controls, kGrabControls, +1.0f, +1.0f, -1.0f, kGrabFlippedTuning};

// The base keeps a reference to the row, not a copy, so a row must outlive its vehicles; a
// namespace-scope constant does.
ExcavatorWithGrabScript::ExcavatorWithGrabScript() : ExcavatorBaseScript(kExcavatorWithGrabTraits) {}
ExcavatorWithGrabFlippedScript::ExcavatorWithGrabFlippedScript()
    : ExcavatorBaseScript(kExcavatorWithGrabFlippedTraits) {}

// The family -------------------------------------------------------------------------------

void ExcavatorBaseScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("Arm1", Arm1);
    f.Field("Arm2", Arm2);
    f.Field("Grab", Grab);
    f.Field("RimFrontWheel", RimFrontWheel);
    f.Field("RimRearWheel", RimRearWheel);
}

void ExcavatorBaseScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = traits_.id;
    TopSpeed = traits_.topSpeed;
    Torque = traits_.torque;
    BrakeForce = traits_.brakeForce;
    torqueMult = 1.0f;
    SpeedArm1 = traits_.speedArm1;
    SpeedArm2 = traits_.speedArm2;
    SpeedGrab = traits_.speedGrab;
    CameraTarget = Car;
    hingeArm1 = Arm1 ? Arm1->GetComponent<hy::HingeJoint>() : nullptr;
    hingeArm2 = Arm2 ? Arm2->GetComponent<hy::HingeJoint>() : nullptr;
    hingeGrab = Grab ? Grab->GetComponent<hy::HingeJoint>() : nullptr;
}

void ExcavatorBaseScript::OnStart() {
    ApplyCenterOfMass();
    const int32_t world = World(), level = Level();
    // Matching rows apply in table order without stopping at the first, so a later match overrides
    // the values it sets.
    for (const ExcavatorTuningRow& row : traits_.tuning) {
        if (!RowMatches(row.world, row.levels, world, level)) continue;
        if (row.topSpeed) TopSpeed = *row.topSpeed;
        if (row.torque) Torque = torqueMult * *row.torque;
        if (row.speedArm1) SpeedArm1 = *row.speedArm1;
        if (row.speedArm2) SpeedArm2 = *row.speedArm2;
        if (row.speedGrab) SpeedGrab = *row.speedGrab;
    }
}

void ExcavatorBaseScript::OnFrame() {
    FollowWheel(RimFrontWheel, 0);
    FollowWheel(RimRearWheel, 1);
}

void ExcavatorBaseScript::DisableAllMovements() {
    BaseCarScript::DisableAllMovements();
    StopArm();
}

// Goes through the virtual movers so that overrides receive the 0 too: a slider gets motor speed
// 0, and a wound rope keeps its length.
void ExcavatorBaseScript::StopArm() {
    SetMotorSpeed(hingeArm1.Get(), 0.0f);
    MoveArm2(0.0f);
    MoveGrab(0.0f);
}

void ExcavatorBaseScript::MoveArm2(float speed) { SetMotorSpeed(hingeArm2.Get(), speed); }
void ExcavatorBaseScript::MoveGrab(float speed) { SetMotorSpeed(hingeGrab.Get(), speed); }

void ExcavatorBaseScript::StepWithInput() {
    const Controls* tm = TouchManager();
    // Without a touch manager the touch counts as not pressed, and the key is still passed on.
    auto read = [tm](TouchFlag flag, const char* key) { return ReadControl(tm && tm->*flag, key); };
    Left = read(&TM::BtnLeftTouched, "a");
    Right = read(&TM::BtnRightTouched, "d");
    Arm1Up = read(traits_.arm1.up, traits_.arm1.upKey);
    Arm1Down = read(traits_.arm1.down, traits_.arm1.downKey);
    Arm2Up = read(traits_.arm2.up, traits_.arm2.upKey);
    Arm2Down = read(traits_.arm2.down, traits_.arm2.downKey);
    GrabUp = read(traits_.grab.up, traits_.grab.upKey);
    GrabDown = read(traits_.grab.down, traits_.grab.downKey);

    if (traits_.handbrake) {
        Handbrake = read(&TM::BtnHandbrakeTouched, "h");
        HandbrakeToggle(Handbrake, TouchIdCheckHandbrake);
        DriveWithHandbrake(Left, Right);
    } else {
        Drive(Left, Right);
    }

    // Signs are applied each step, so a changed speed field takes effect on the next one.
    // Unflipped boom at 12: up gives -12, down +12, neither 0.
    const float arm1 = traits_.arm1UpSign * SpeedArm1;
    const float arm2 = traits_.arm2UpSign * SpeedArm2;
    const float grab = traits_.grabUpSign * SpeedGrab;
    SetMotorSpeed(hingeArm1.Get(), UpDownSpeed(Arm1Up, Arm1Down, arm1, -arm1));
    MoveArm2(UpDownSpeed(Arm2Up, Arm2Down, arm2, -arm2));
    MoveGrab(UpDownSpeed(GrabUp, GrabDown, grab, -grab));
}

}  // namespace game

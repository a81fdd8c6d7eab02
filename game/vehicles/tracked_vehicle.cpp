/*
 * Steps a tracked vehicle: the part controls, the part motion and the tuning are left to the
 * subclass. A step with input first reads all the controls into member flags, then drives, then
 * moves the parts from those same flags. The gears turn in a separate pass after the base step, so
 * they read the speed once driving is done.
 */
#include "game/vehicles/tracked_vehicle.h"

#include <cmath>

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {

void TrackedVehicleScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("Grab", Grab);
    f.Field("GearFront", GearFront);
    f.Field("GearRear", GearRear);
    f.Field("GearUp", GearUp);
}

void TrackedVehicleScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = row_.id;
    TopSpeed = row_.topSpeed;
    Torque = row_.torque;
    BrakeForce = row_.brakeForce;
    CameraTarget = Car;
    torqueInc = 0.4f;
    hingeGrab = Grab ? Grab->GetComponent<hy::HingeJoint>() : nullptr;
}

void TrackedVehicleScript::OnStart() {
    ApplyCenterOfMass();
    ApplyTuning();
}

void TrackedVehicleScript::OnPhysicsStep() {
    BaseCarScript::OnPhysicsStep();
    TurnGears();
}

void TrackedVehicleScript::StepWithInput() {
    const Controls* tm = TouchManager();
    Left = ReadControl(tm && tm->BtnLeftTouched, "a");
    Right = ReadControl(tm && tm->BtnRightTouched, "d");
    ReadPartControls();
    Drive(Left, Right);
    MoveParts();
}

void TrackedVehicleScript::TurnGears() {
    // Speed 3 with GearRotDir 1 turns the gears by -3 degrees per physics step. GearRotDir starts
    // at 0, so a row with gearsUseRotDir needs it set, or the gears stand still.
    const float step = -BodySpeedX() * (row_.gearsUseRotDir ? GearRotDir : 1.0f);
    for (const auto* gear : {&GearUp, &GearFront, &GearRear}) {
        if (!*gear) continue;
        hy::Transform& t = (*gear)->transform();
        // Kept within one turn so that a long run does not lose precision.
        t.SetLocalRotation(std::fmod(t.LocalRotation() + step, 360.0f));
    }
}

}  // namespace game

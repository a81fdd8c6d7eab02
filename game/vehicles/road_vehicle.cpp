/*
 * Runs wheeled vehicles from a traits row: creation copies the drive values, start applies level
 * tuning over them, and each input step reads the controls, drives and then moves the parts.
 * Subclasses join in through ReadPartControls, MoveParts and TunedPartSpeed, as the big trucks do
 * for their loader bed.
 */
#include "game/vehicles/road_vehicle.h"

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {

void RoadVehicleScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("RimFrontWheel", RimFrontWheel);
    // The middle rim is described only for vehicles that have one.
    if (traits_.middleWheel) f.Field("RimMiddleWheel", RimMiddleWheel);
    f.Field("RimRearWheel", RimRearWheel);
}

void RoadVehicleScript::OnCreate() {
    // The base runs first, so the values from the traits row are the ones that remain.
    BaseCarScript::OnCreate();
    Id = traits_.id;
    TopSpeed = traits_.topSpeed;
    Torque = traits_.torque;
    BrakeForce = traits_.brakeForce;
    CameraTarget = Car;
}

void RoadVehicleScript::OnStart() {
    ApplyCenterOfMass();
    // Tuning waits for OnStart because OnCreate would otherwise overwrite it with the creation
    // values.
    ApplyLevelTuning(traits_.tuning, TunedPartSpeed());
}

void RoadVehicleScript::OnFrame() {
    // Wheels are numbered from the front, so the rear rim follows wheel 2 with a middle wheel and
    // wheel 1 without.
    FollowWheel(RimFrontWheel, 0);
    if (traits_.middleWheel) {
        FollowWheel(RimMiddleWheel, 1);
        FollowWheel(RimRearWheel, 2);
    } else {
        FollowWheel(RimRearWheel, 1);
    }
    ShowLoadingHint(traits_.hints);
}

void RoadVehicleScript::DisableAllMovements() { BaseCarScript::DisableAllMovements(); }

void RoadVehicleScript::StepWithInput() {
    const Controls* tm = TouchManager();
    // Without a touch manager the touch half of each control is false, and the key is still passed
    // on.
    Left = ReadControl(tm && tm->BtnLeftTouched, "a");
    Right = ReadControl(tm && tm->BtnRightTouched, "d");
    if (traits_.handbrake != HandbrakeKind::None) Handbrake = ReadControl(tm && tm->BtnHandbrakeTouched, "h");
    ReadPartControls();
    if (traits_.handbrake == HandbrakeKind::Toggle) {
        // The toggle is handled before driving, so a press takes effect in the same step.
        HandbrakeToggle(Handbrake, TouchIdCheckHandbrake);
        DriveWithHandbrake(Left, Right);
    } else {
        Drive(Left, Right);
    }
    MoveParts();
}

// Big trucks ---------------------------------------------------------------------------

void BigTruckBaseScript::Describe(hy::Fields& f) {
    RoadVehicleScript::Describe(f);
    f.Field("Loader", Loader);
}

void BigTruckBaseScript::OnCreate() {
    RoadVehicleScript::OnCreate();
    // Set here and not in OnStart, where level tuning may replace it.
    LoaderSpeed = 25.0f;
    hingeLoader = Loader ? Loader->GetComponent<hy::HingeJoint>() : nullptr;
}

void BigTruckBaseScript::DisableAllMovements() {
    RoadVehicleScript::DisableAllMovements();
    // Stops the bed as well; otherwise its motor would keep the last speed it was given.
    SetLoaderSpeed(0.0f);
}

void BigTruckBaseScript::ReadPartControls() {
    const Controls* tm = TouchManager();
    LoaderUp = ReadControl(tm && tm->BtnRightPanelUpTouched, "w");
    LoaderDown = ReadControl(tm && tm->BtnRightPanelDownTouched, "s");
}

void BigTruckBaseScript::MoveParts() {
    float speed = 0.0f;  // neither held: the bed holds its angle
    // With a sign of -1 and a speed of 25, up gives -25 and down gives 25.
    if (LoaderUp) speed = traits().loaderUpSign * LoaderSpeed;
    if (LoaderDown) speed = -traits().loaderUpSign * LoaderSpeed;  // wins when both are held
    SetLoaderSpeed(speed);
}

// Null tells the tuning that this truck has no part speed to change.
float* BigTruckBaseScript::TunedPartSpeed() { return traits().tunedLoaderSpeed ? &LoaderSpeed : nullptr; }

void BigTruckBaseScript::SetLoaderSpeed(float degreesPerSecond) {
    if (!hingeLoader) return;
    hy::JointMotor m = hingeLoader->motor();
    m.motorSpeed = degreesPerSecond;
    hingeLoader->SetMotor(m);
}

}  // namespace game

#include "game/vehicles/road_vehicle.h"

#include "game/hud/touch_manager.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {

void RoadVehicleScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("RimFrontWheel", RimFrontWheel);
    if (spec_.middleWheel) f.Field("RimMiddleWheel", RimMiddleWheel);
    f.Field("RimRearWheel", RimRearWheel);
}

void RoadVehicleScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = spec_.id;
    TopSpeed = spec_.topSpeed;
    Torque = spec_.torque;
    BrakeForce = spec_.brakeForce;
    CameraTarget = Car;
}

void RoadVehicleScript::OnStart() {
    ApplyCenterOfMass();
    ApplyLevelTuning(spec_.tuning, TunedPartSpeed());
}

void RoadVehicleScript::OnFrame() {
    FollowWheel(RimFrontWheel, 0);
    if (spec_.middleWheel) {
        FollowWheel(RimMiddleWheel, 1);
        FollowWheel(RimRearWheel, 2);
    } else {
        FollowWheel(RimRearWheel, 1);
    }
    ShowLoadingHint(spec_.hints);
}

void RoadVehicleScript::DisableAllMovements() { BaseCarScript::DisableAllMovements(); }

void RoadVehicleScript::StepWithInput() {
    const TouchManagerScript* tm = TouchManager();
    Left = ReadControl(tm && tm->BtnLeftTouched, "a");
    Right = ReadControl(tm && tm->BtnRightTouched, "d");
    if (spec_.handbrake != HandbrakeKind::None) Handbrake = ReadControl(tm && tm->BtnHandbrakeTouched, "h");
    ReadPartControls();
    if (spec_.handbrake == HandbrakeKind::Toggle) {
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
    LoaderSpeed = 25.0f;
    hingeLoader = Loader ? Loader->GetComponent<hy::HingeJoint>() : nullptr;
}

void BigTruckBaseScript::DisableAllMovements() {
    RoadVehicleScript::DisableAllMovements();
    SetLoaderSpeed(0.0f);
}

void BigTruckBaseScript::ReadPartControls() {
    const TouchManagerScript* tm = TouchManager();
    LoaderUp = ReadControl(tm && tm->BtnRightPanelUpTouched, "w");
    LoaderDown = ReadControl(tm && tm->BtnRightPanelDownTouched, "s");
}

void BigTruckBaseScript::MoveParts() {
    float speed = 0.0f;  // neither held: the bed holds its angle
    if (LoaderUp) speed = spec().loaderUpSign * LoaderSpeed;
    if (LoaderDown) speed = -spec().loaderUpSign * LoaderSpeed;  // wins when both are held
    SetLoaderSpeed(speed);
}

float* BigTruckBaseScript::TunedPartSpeed() { return spec().tunedLoaderSpeed ? &LoaderSpeed : nullptr; }

void BigTruckBaseScript::SetLoaderSpeed(float degreesPerSecond) {
    if (!hingeLoader) return;
    hy::JointMotor m = hingeLoader->motor();
    m.motorSpeed = degreesPerSecond;
    hingeLoader->SetMotor(m);
}

}  // namespace game

#include "game/vehicles/base_car.h"

#include <cmath>

#include "game/controls/controls.h"
#include "game/level/level_registry.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace game {

void BaseCarScript::Describe(hy::Fields& f) {
    f.Field("Car", Car);
    f.Field("CenterOfMass", CenterOfMass);
    f.Field("Wheels", Wheels);
}

void BaseCarScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager"))
        LapTimeManager = ltm->GetComponent<LevelRegistry>();
    if (Car) {
        rb = Car->GetComponent<hy::Rigidbody>();
    } else {
        hy::Log::Warn("vehicle '" + gameObject()->name() + "': Car is not set; it cannot be driven");
    }
    // The wheels' bodies, once: the drive touches them every physics step.
    wheelBodies_.clear();
    for (const auto& wheel : Wheels)
        wheelBodies_.emplace_back(wheel ? wheel->GetComponent<hy::Rigidbody>() : nullptr);
}

void BaseCarScript::OnPhysicsStep() {
    if (!InputEnabled) {
        DisableAllMovements();
        return;
    }
    if (!rb) return;  // no body: nothing to drive (scene error, reported at creation)
    StepWithInput();
}

Controls* BaseCarScript::TouchManager() const {
    return LapTimeManager ? LapTimeManager->TouchManager.Get() : nullptr;
}

void BaseCarScript::DisableAllMovements() {
    const Controls* tm = TouchManager();
    if (tm && tm->LevelCompleted)
        SlowDown(BrakeForce);
    else
        LockWheels(true);
}

float BaseCarScript::BodySpeedX() const { return rb ? rb->velocity().x : 0.0f; }

void BaseCarScript::AddTorqueToWheels(float torque) {
    LockWheels(false);
    const float vx = BodySpeedX();
    // A key held against the motion brakes twice as hard (keyboard only: the keys are
    // read whatever the platform, and a touch screen has none held).
    const bool against = (vx < 0.0f && hy::Input::GetKey("d")) || (vx > 0.0f && hy::Input::GetKey("a"));
    const float factor = against ? 2.0f : 1.0f;
    for (const auto& wheel : wheelBodies_) {
        if (!wheel) continue;
        if (std::fabs(wheel->angularVelocity()) >= kWheelSpinCutOff) continue;
        wheel->AddTorque(factor * torque);
    }
}

void BaseCarScript::SlowDown(float brakeForce) {
    for (const auto& wheel : wheelBodies_)
        if (wheel) wheel->SetAngularVelocity(wheel->angularVelocity() * brakeForce);
}

void BaseCarScript::LockWheels(bool locked) {
    const uint32_t constraints = locked ? hy::kFreezeRotation : hy::kConstraintsNone;
    for (const auto& wheel : wheelBodies_)
        if (wheel && wheel->constraints() != constraints) wheel->SetConstraints(constraints);
}

void BaseCarScript::LoadAreaStay(const hy::Collider& other) {
    if (LapTimeManager) LapTimeManager->CheckIfCornerColliderSTAYsInsideCheckingCollider(other, Id);
}

void BaseCarScript::LoadAreaExit(const hy::Collider& other) {
    if (LapTimeManager) LapTimeManager->CheckIfCornerColliderEXITsCheckingCollider(other);
}

bool BaseCarScript::ReadControl(bool touchFlag, const char* key) {
    // The on-screen pads work everywhere they are shown (a finger, or the mouse on a
    // desktop); a desktop reads the key as well, and either one holds the control.
    return touchFlag || (!hy::Input::IsTouchPlatform() && hy::Input::GetKey(key));
}

void BaseCarScript::Drive(bool left, bool right) {
    const float vx = BodySpeedX();
    if (left && vx > -TopSpeed) AddTorqueToWheels(Torque);
    if (right && vx < TopSpeed) AddTorqueToWheels(-Torque);
    if (!left && !right) SlowDown(BrakeForce);
}

void BaseCarScript::HandbrakeToggle(bool handbrake, int32_t& touchIdCheck) {
    const Controls* tm = TouchManager();
    if (!handbrake || !tm || tm->TouchIdHandbrake == touchIdCheck) return;
    if (HandbrakeIsOn) {
        HandbrakeIsOn = false;
        LockWheels(false);
        AddTorqueToWheels(1.0f);  // a nudge, so the released wheels wake up
        ShowHandbrakeFace(false);
    } else {
        HandbrakeIsOn = true;
        LockWheels(true);
        ShowHandbrakeFace(true);
    }
    touchIdCheck = tm->TouchIdHandbrake;
}

void BaseCarScript::DriveWithHandbrake(bool left, bool right) {
    // A drive control pressed while the handbrake is on releases it and gives no torque
    // in this step (the wheels stay frozen until a torque unlocks them). Each control is
    // taken in turn, so with both held "left" releases and "right" drives at once.
    const float vx = BodySpeedX();
    const auto releaseOrDrive = [this](bool drive, float torque) {
        if (HandbrakeIsOn) {
            HandbrakeIsOn = false;
            ShowHandbrakeFace(false);
        } else if (drive) {
            AddTorqueToWheels(torque);
        }
    };
    if (left) releaseOrDrive(vx > -TopSpeed, Torque);
    if (right) releaseOrDrive(vx < TopSpeed, -Torque);
    if (!left && !right) SlowDown(BrakeForce);
}

void BaseCarScript::ShowHandbrakeFace(bool on) const {
    if (Controls* tm = TouchManager()) tm->SetHandbrakeFace(on);
}

void BaseCarScript::ApplyCenterOfMass() {
    if (!rb || !CenterOfMass) return;
    rb->SetCenterOfMass(CenterOfMass->transform().LocalPosition().xy());
}

int32_t BaseCarScript::World() const { return LapTimeManager ? LapTimeManager->WorldNumber : 0; }
int32_t BaseCarScript::Level() const { return LapTimeManager ? LapTimeManager->LevelNumber : 0; }

void BaseCarScript::ApplyLevelTuning(std::span<const TuningRow> table, float* partSpeed) {
    const int32_t world = World(), level = Level();
    for (const TuningRow& row : table) {
        if (!RowMatches(row.world, row.levels, world, level)) continue;
        if (row.change.topSpeed) TopSpeed = *row.change.topSpeed;
        if (row.change.torque) Torque = *row.change.torque;
        if (row.change.brakeForce) BrakeForce = *row.change.brakeForce;
        if (row.change.partSpeed && partSpeed) *partSpeed = *row.change.partSpeed;
    }
}

void BaseCarScript::FollowWheel(const hy::Ref<hy::GameObject>& rim, size_t wheelIndex) const {
    if (!rim || wheelIndex >= Wheels.size() || !Wheels[wheelIndex]) return;
    const hy::Vec3 wheel = Wheels[wheelIndex]->transform().Position();
    hy::Transform& t = rim->transform();
    t.SetPosition(hy::Vec3(wheel.x, wheel.y, t.Position().z));
}

void BaseCarScript::ShowLoadingHint(std::span<const HintRow> table) {
    Controls* tm = TouchManager();
    if (!tm) return;
    const int32_t world = World(), level = Level();
    for (const HintRow& row : table) {
        if (!RowMatches(row.world, row.levels, world, level)) continue;
        if (!LapTimeManager->CheckIfAllItemsAreInsideThisCarsCheckingCollider(Id)) return;
        bool& flag = row.flag == HintFlag::Phase2 ? tm->Phase2 : tm->Phase1;
        if (flag) return;
        flag = true;
        tm->LoadProperDlgWithText(row.text);
        if (row.extra == HintExtra::ShowDestroyBtnArrowAnim) tm->ShowDestroyBtnArrowAnim(true);
        if (row.extra == HintExtra::ShowDestroyBtnArrowAnim2) tm->ShowDestroyBtnArrowAnim2(true);
        return;
    }
}

}  // namespace game

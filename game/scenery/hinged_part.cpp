#include "game/scenery/hinged_part.h"

#include <algorithm>
#include <cmath>

#include "game/level/lap_time_manager.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// Motor speed per degree still to go, 1/s: the part slows down over its last degrees
// instead of hitting its limit at full speed.
constexpr float kApproachRate = 4.0f;
constexpr float kRestTolerance = 0.5f;  // degrees

const HingedPartDefaults kBridgeDefaults{75.0f, 0.0f, 25.0f};
const HingedPartDefaults kBarrierDefaults{0.0f, 80.0f, 60.0f};

}  // namespace

HingedPartScript::HingedPartScript(const HingedPartDefaults& d)
    : ClosedAngle(d.closedAngle), OpenAngle(d.openAngle), Speed(d.speed) {}

void HingedPartScript::Describe(hy::Fields& f) {
    f.Field("Hinge", Hinge);
    f.Field("ClosedAngle", ClosedAngle);
    f.Field("OpenAngle", OpenAngle);
    f.Field("Speed", Speed);
    f.Field("IsOpen", IsOpen);
    f.Handler("Open", &HingedPartScript::Open);
    f.Handler("Close", &HingedPartScript::Close);
    f.Handler("Toggle", &HingedPartScript::Toggle);
}

void HingedPartScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LapTimeManagerScript>();
    if (hy::HingeJoint* hinge = Hinge.Get()) {
        hinge->SetLimits({std::min(ClosedAngle, OpenAngle), std::max(ClosedAngle, OpenAngle)});
        hinge->SetUseLimits(true);
        hinge->SetUseMotor(true);
    }
}

float HingedPartScript::Angle() const {
    const hy::HingeJoint* hinge = Hinge.Get();
    return hinge ? hinge->jointAngle() : 0.0f;
}

bool HingedPartScript::AtRest() const {
    return std::fabs((IsOpen ? OpenAngle : ClosedAngle) - Angle()) <= kRestTolerance;
}

void HingedPartScript::OnPhysicsStep() {
    hy::HingeJoint* hinge = Hinge.Get();
    if (!hinge) return;
    if (!IsOpen && WantsOpen()) IsOpen = true;
    const float wanted = IsOpen ? OpenAngle : ClosedAngle;
    const float speed = std::clamp((wanted - hinge->jointAngle()) * kApproachRate, -Speed, Speed);
    hy::JointMotor m = hinge->motor();
    m.motorSpeed = speed;
    hinge->SetMotor(m);
}

MovableBridgePartScript::MovableBridgePartScript() : HingedPartScript(kBridgeDefaults) {}

void MovableBridgePartScript::Describe(hy::Fields& f) { HingedPartScript::Describe(f); }

LevelBarrierScript::LevelBarrierScript() : HingedPartScript(kBarrierDefaults) {}

void LevelBarrierScript::Describe(hy::Fields& f) {
    HingedPartScript::Describe(f);
    f.Field("OpenWhenLoaded", OpenWhenLoaded);
}

bool LevelBarrierScript::WantsOpen() const {
    const BaseCarScript* car = OpenWhenLoaded.Get();
    const LapTimeManagerScript* ltm = LapTimeManager.Get();
    return car && ltm && !ltm->ListOfActiveItemScripts.empty() &&
           ltm->CheckIfAllItemsAreInsideThisCarsCheckingCollider(car->Id);
}

}  // namespace game

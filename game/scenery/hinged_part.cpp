/*
 * Turns a hinged part between a closed and an open angle by setting its body's angular velocity in
 * each physics step. IsOpen holds the wanted state, not the reached one; OnPhysicsStep steers
 * towards the matching angle and AtRest tells whether it has arrived. The bridge part adds only
 * its own defaults, while the barrier also opens by itself for a loaded vehicle and switches its
 * colliders.
 */
#include "game/scenery/hinged_part.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/controls/vehicle.h"
#include "game/level/level_registry.h"
#include "platform/app/app.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// Turning speed per degree still to go, 1/s: the part slows down over its last degrees.
constexpr float kApproachRate = 4.0f;
constexpr float kRestTolerance = 0.5f;  // degrees

// The drawbridge stands raised in its prefab and is lowered clockwise.
const HingedPartDefaults kBridgeDefaults{0.0f, -72.0f, 25.0f};
const HingedPartDefaults kBarrierDefaults{0.0f, 80.0f, 60.0f};

}  // namespace

HingedPartScript::HingedPartScript(const HingedPartDefaults& d)
    : ClosedAngle(d.closedAngle), OpenAngle(d.openAngle), Speed(d.speed) {}

void HingedPartScript::Describe(hy::Fields& f) {
    f.Field("Part", Part);
    f.Field("ClosedAngle", ClosedAngle);
    f.Field("OpenAngle", OpenAngle);
    f.Field("Speed", Speed);
    f.Field("IsOpen", IsOpen);
    f.Handler("Open", &HingedPartScript::Open);
    f.Handler("Close", &HingedPartScript::Close);
    f.Handler("Toggle", &HingedPartScript::Toggle);
}

void HingedPartScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LevelRegistry>();
}

void HingedPartScript::OnStart() {
    // Angles are measured from the rotation the part has here, so 0 means as placed in the scene.
    if (hy::GameObject* part = Part.Get()) sceneRotation_ = part->transform().Rotation();
}

hy::Rigidbody* HingedPartScript::PartBody() const {
    hy::GameObject* part = Part.Get();
    return part ? part->GetComponent<hy::Rigidbody>() : nullptr;
}

float HingedPartScript::Angle() const {
    const hy::Rigidbody* rb = PartBody();
    return rb ? rb->rotation() - sceneRotation_ : 0.0f;
}

bool HingedPartScript::AtRest() const {
    return std::fabs((IsOpen ? OpenAngle : ClosedAngle) - Angle()) <= kRestTolerance;
}

void HingedPartScript::OnPhysicsStep() {
    hy::Rigidbody* rb = PartBody();
    if (!rb) return;
    // WantsOpen can only open: goods taken off again do not close the part, and an IsOpen cleared
    // while it still holds is set again in the next step.
    if (!IsOpen && WantsOpen()) IsOpen = true;
    const float dt = hy::Time::fixedDeltaTime;
    const float togo = (IsOpen ? OpenAngle : ClosedAngle) - Angle();
    // The bridge, at 25 degrees per second and rate 4, turns at full speed until 6.25 degrees
    // remain, then slows in proportion.
    float speed = std::clamp(togo * kApproachRate, -Speed, Speed);
    // The last bit in one step, so the part stops exactly on its angle.
    if (std::fabs(togo) <= std::max(std::fabs(speed) * dt, kRestTolerance)) speed = togo / dt;
    rb->SetVelocity({0.0f, 0.0f});
    rb->SetAngularVelocity(speed);
}

MovableBridgePartScript::MovableBridgePartScript() : HingedPartScript(kBridgeDefaults) {}

void MovableBridgePartScript::Describe(hy::Fields& f) { HingedPartScript::Describe(f); }

LevelBarrierScript::LevelBarrierScript() : HingedPartScript(kBarrierDefaults) {}

void LevelBarrierScript::Describe(hy::Fields& f) {
    HingedPartScript::Describe(f);
    f.Field("OpenWhenLoaded", OpenWhenLoaded);
}

void LevelBarrierScript::OnPhysicsStep() {
    HingedPartScript::OnPhysicsStep();
    hy::Rigidbody* boom = PartBody();
    if (!boom) return;
    const float halfWay = 0.5f * (ClosedAngle + OpenAngle);
    // The comparison follows the direction of opening, so an open angle below the closed one works
    // too. With the defaults the boom stops blocking above 40 degrees.
    const bool pastHalfWay = OpenAngle > ClosedAngle ? Angle() > halfWay : Angle() < halfWay;
    // Colliders are touched only when the state changes, not in each step.
    if (blocks_ != !pastHalfWay) {
        blocks_ = !pastHalfWay;
        std::vector<hy::Collider*> colliders;
        boom->gameObject()->GetComponents(colliders);
        for (hy::Collider* c : colliders) c->SetEnabled(blocks_);
    }
}

bool LevelBarrierScript::WantsOpen() const {
    const Vehicle* car = OpenWhenLoaded.Get();
    const LevelRegistry* ltm = LapTimeManager.Get();
    // A level without items never opens the barrier this way.
    return car && ltm && ltm->HasItems() &&
           ltm->CheckIfAllItemsAreInsideThisCarsCheckingCollider(car->Id);
}

}  // namespace game

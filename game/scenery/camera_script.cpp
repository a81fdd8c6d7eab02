/*
 * Moves the level camera in the late frame, either following its target or in a shake that ends in
 * the fail dialog. SetCamera stores the target, zoom and offsets; OnLateFrame eases position and
 * orthographic size towards them, with height limits that depend on the vehicle being driven.
 * Shake switches OnLateFrame to its shaking branch, which returns before the following code. A
 * second, simpler follower copies its target's position without easing.
 */
#include "game/scenery/camera_script.h"

#include <algorithm>
#include <random>

#include "game/controls/controls.h"
#include "game/controls/vehicle.h"
#include "game/level/level_registry.h"
#include "platform/app/app.h"
#include "platform/core/time.h"
#include "platform/render/render.h"

namespace game {
namespace {

// t is clamped so that a long frame lands on b and not beyond it: at rate 2.5 a frame of 0.5 s
// gives 1.25, taken as 1.
float Ease(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Shake steps come from a fixed seed so that a replay shakes the same way every run.
std::mt19937& ShakeRandom() {
    static std::mt19937 rng(20240611u);
    return rng;
}

// A point uniformly inside the sphere of radius r.
hy::Vec3 RandomInsideSphere(float r) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // Points are drawn in a cube and those outside the unit sphere thrown away, which keeps the
    // density even; about 52 in 100 pass, so it takes about two tries on average.
    for (;;) {
        const hy::Vec3 p(u(ShakeRandom()), u(ShakeRandom()), u(ShakeRandom()));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p * r;
    }
}

struct FloorRow {
    int world, level;
    float floor;
};
// Crane camera floors that differ from the default 8.
constexpr FloorRow kCraneFloors[] = {
    {1, 11, 5.0f}, {3, 10, 9.0f}, {4, 5, 7.0f},  {5, 5, 11.0f}, {5, 9, 11.0f}, {6, 5, 4.5f},
    {6, 12, 4.5f}, {7, 4, 6.5f},  {7, 6, 6.0f},  {7, 9, 4.0f},  {7, 11, 4.0f}, {8, 7, 4.5f},
    {8, 11, 3.0f}, {9, 10, 14.0f},
};
constexpr float kDefaultCraneFloor = 8.0f;
// The drone in world 7 level 2 keeps the camera at or below this height.
constexpr float kDroneCeiling = 14.0f;

}  // namespace

float CameraScript::CraneFloor(int world, int level) {
    for (const FloorRow& r : kCraneFloors)
        if (r.world == world && r.level == level) return r.floor;
    return kDefaultCraneFloor;
}

void CameraScript::Describe(hy::Fields& f) {
    f.Field("Target", Target);
    f.Field("OrthographicSize", OrthographicSize);
    f.Field("DistanceX", DistanceX);
    f.Field("DistanceY", DistanceY);
    f.Field("xDistanceDamping", xDistanceDamping);
    f.Field("heightDamping", heightDamping);
    f.Field("ShakeTime", ShakeTime);
    f.Field("ShakeAmount", ShakeAmount);
    f.Field("DecreaseFactor", DecreaseFactor);
}

void CameraScript::OnCreate() {
    if (hy::GameObject* go = hy::FindObject("LapTimeManager")) LapTimeManager = go->GetComponent<LevelRegistry>();
}

// Values given to these two rates before the start are overwritten here.
void CameraScript::OnStart() {
    xDistanceDamping = 2.5f;
    heightDamping = 1.5f;
}

void CameraScript::SetCamera(hy::GameObject* target, float size, float distX, float distY) {
    Target = target;
    OrthographicSize = size;
    DistanceX = distX;
    DistanceY = distY;
}

// Jumps only in x, so the camera need not glide in from afar; height, zoom and DistanceX are still
// eased in by OnLateFrame.
void CameraScript::InitCamera(hy::GameObject* car) {
    if (!car) return;
    hy::Vec3 p = transform().Position();
    p.x = car->transform().Position().x;
    transform().SetPosition(p);
}

// The budget of 0.3 drains at 0.5 per second, so the shake lasts about 0.6 s of frame time. The
// position is saved here, before the first random step moves the camera.
void CameraScript::Shake() {
    CameraIsShaking = true;
    ShakeTime = 0.3f;
    ShakeAmount = 0.5f;
    DecreaseFactor = 0.5f;
    OriginalPos = transform().LocalPosition();
}

void CameraScript::OnLateFrame() {
    hy::GameObject* target = Target.Get();
    if (!target) return;
    hy::Transform& t = transform();
    const float dt = hy::Time::deltaTime;

    if (CameraIsShaking) {
        if (ShakeTime <= 0.0f) {
            ShakeTime = 0.0f;
            t.SetLocalPosition(OriginalPos);
            if (LapTimeManager && LapTimeManager->TouchManager) LapTimeManager->TouchManager->LoadFailDlg();
        } else {
            // Steps add up from the current position, not from OriginalPos, so the camera wanders
            // until the end of the shake puts it back. z is held so that the depth does not
            // change.
            hy::Vec3 p = t.LocalPosition() + RandomInsideSphere(ShakeAmount);
            p.z = OriginalPos.z;
            t.SetLocalPosition(p);
            ShakeTime -= dt * DecreaseFactor;
        }
        return;
    }

    const hy::Vec3 targetPos = target->transform().Position();
    hy::Vec3 p = t.Position();
    p.x = Ease(p.x, targetPos.x + DistanceX, xDistanceDamping * dt);

    hy::Camera* cam = gameObject()->GetComponent<hy::Camera>();
    if (!cam) cam = hy::Camera::Main();
    if (cam) cam->orthographicSize = Ease(cam->orthographicSize, OrthographicSize, heightDamping * dt);

    float wanted = targetPos.y + DistanceY;
    const Vehicle* active =
        LapTimeManager ? LapTimeManager->ControlledVehicle() : nullptr;
    if (active) {
        const int world = LapTimeManager->WorldNumber, level = LapTimeManager->LevelNumber;
        if (active->Id == vehicle_id::kCraneWithHook ||
            active->Id == vehicle_id::kCraneWithHook + vehicle_id::kFlippedOffset) {
            const float floor = CraneFloor(world, level);
            if (p.y <= floor) wanted = floor;
        }
        if (active->Id == vehicle_id::kDrone && world == 7 && level == 2) {
            wanted = targetPos.y;
            // Both heights must be above 14: a camera at 13.9 following a drone at 20 rises to
            // about 14.05 in a 1/60 s frame, and the next frame eases it back towards 14.
            if (p.y > kDroneCeiling && targetPos.y > kDroneCeiling) wanted = kDroneCeiling;
        }
    }
    p.y = Ease(p.y, wanted, heightDamping * dt);
    t.SetPosition(p);
}

void SmoothFollow2D::Describe(hy::Fields& f) {
    f.Field("target", target);
    f.Field("distance", distance);
}

void SmoothFollow2D::OnLateFrame() {
    if (!target) return;
    // The forward axis of a 2D object points into the screen (+z).
    const hy::Vec3 p = target->transform().Position();
    transform().SetPosition(hy::Vec3(p.x, p.y, p.z - distance));
}

}  // namespace game

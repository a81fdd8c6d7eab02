/*
 * Flies a drone by applying forces to its body, winds its hook wire, and wrecks it after a hard
 * hit in one particular level. OnCreate sets the defaults and OnStart may replace the speed and
 * thrust for the level. Each control step then reads the flags, pushes the body and winds the
 * wire. A qualifying collision leads to Destroy, which switches the parts off and takes input away
 * from the vehicles; IsDestroyed keeps that from running twice.
 */
#include "game/vehicles/drone.h"

#include "game/controls/controls.h"
#include "game/level/level_camera.h"
#include "game/level/level_registry.h"
#include "game/vehicles/crane_wire.h"
#include "game/vehicles/propel.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {
namespace {

// These rows lower the thrust limit from 3.375 to 3 m/s and the thrust from 600 to 540 N.
constexpr DroneTuningRow kDroneTuning[] = {
    {7, Levels(5, 7, 12), 4.0f, 90.0f},
    {8, Levels(2), 4.0f, 90.0f},
};

// Switches off the sprites and colliders of `object` itself (not its children).
void SwitchOffBodyParts(hy::GameObject* object) {
    if (!object) return;
    for (const auto& component : object->components()) {
        // The casts also match types derived from the two classes, so different collider shapes
        // are caught by one test.
        if (dynamic_cast<hy::SpriteRenderer*>(component.get()) || dynamic_cast<hy::Collider*>(component.get()))
            component->SetEnabled(false);
    }
}

}  // namespace

std::span<const DroneTuningRow> DroneScript::LevelTuning() { return kDroneTuning; }

void DroneScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("Grab", Grab);
    f.Field("LRWire", LRWire);
    f.Field("WireStartPosition", WireStartPosition);
    f.Field("WireEndPosition", WireEndPosition);
    f.Field("DJ2D", DJ2D);
    f.Field("propelScript1", propelScript1);
    f.Field("propelScript2", propelScript2);
}

void DroneScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = vehicle_id::kDrone;
    TopSpeed = 4.5f;
    acc = 100.0f;
    WireDistance = 4;
    HookMovementSpeed = 0.025f;
    CameraTarget = Car;
    layerSiipiratas = hy::Layers::IndexOf("Siipiratas");
}

void DroneScript::OnStart() {
    const int32_t world = World(), level = Level();
    for (const DroneTuningRow& row : kDroneTuning) {
        if (!RowMatches(row.world, row.levels, world, level)) continue;
        TopSpeed = row.topSpeed;
        acc = row.acc;
    }
}

void DroneScript::OnFrame() { DrawWire(LRWire.Get(), WireStartPosition.Get(), WireEndPosition.Get()); }

void DroneScript::StepWithInput() {
    const Controls* tm = TouchManager();
    Left = ReadControl(tm && tm->BtnLeftTouched, "left");
    Right = ReadControl(tm && tm->BtnRightTouched, "right");
    Up = ReadControl(tm && tm->BtnRightPanelUpTouched, "up");
    Down = ReadControl(tm && tm->BtnRightPanelDownTouched, "down");
    GrabUp = ReadControl(tm && tm->BtnLeftPanelUpTouched, "w");
    GrabDown = ReadControl(tm && tm->BtnLeftPanelDownTouched, "s");

    // The velocity is sampled once, before the forces. The axes are limited separately, so
    // diagonal flight can be faster than SpeedLimit: 3.375 m/s both ways makes about 4.8 m/s.
    const hy::Vec2 v = rb->velocity();
    const float limit = SpeedLimit();
    const float thrust = acc * kNewtonsPerAcc;
    if (Left && v.x > -limit) rb->AddForce({-thrust, 0.0f});
    if (Right && v.x < limit) rb->AddForce({thrust, 0.0f});
    // Braking applies only when neither sideways control is held. Holding both below the limit
    // adds two opposite thrusts that cancel, with no braking.
    if (!Left && !Right) SlowDown(BrakeForce);
    if (Up && v.y < limit) rb->AddForce({0.0f, thrust});
    if (Down && v.y > -limit) rb->AddForce({0.0f, -thrust});

    WindWire(DJ2D.Get(), GrabUp, GrabDown, GrabIsCollidingPreventDistanceMovement, HookMovementSpeed,
             static_cast<float>(WireDistance));
}

void DroneScript::OnCollisionEnter(const hy::Collision& c) {
    if (World() != kCrashWorld || Level() != kCrashLevel) return;
    const Controls* tm = TouchManager();
    const float speedSquared = c.relativeVelocity.x * c.relativeVelocity.x + c.relativeVelocity.y * c.relativeVelocity.y;
    if (!c.otherObject || c.otherObject->layer() != layerSiipiratas) return;
    // The comparison uses squares to avoid a root: the threshold of 5 is about 2.24 m/s. A
    // relative velocity of (2, 1) gives exactly 5 and is survived, while (3, 0) gives 9 and
    // destroys the drone. Hits after the level is completed do not count.
    if ((tm && tm->LevelCompleted) || speedSquared <= kCrashSpeedSquared || IsDestroyed) return;
    Destroy();
}

void DroneScript::Destroy() {
    // Set first, so that a further collision is turned away by OnCollisionEnter.
    IsDestroyed = true;
    // Only components on the body and the hook themselves are disabled here, so the wire line and
    // the rotors need their own steps below.
    SwitchOffBodyParts(gameObject());
    SwitchOffBodyParts(Grab.Get());
    if (LRWire) LRWire->SetEnabled(false);
    if (DJ2D) DJ2D->SetEnabled(false);  // the hook falls free
    // Without its drawing and its collider the hook would only fall on out of the world:
    // it leaves the simulation too, and lets go of whatever hung on it.
    if (Grab)
        if (hy::Rigidbody* hook = Grab->rigidbody()) hook->SetEnabled(false);
    for (PropelScript* rotor : {propelScript1.Get(), propelScript2.Get()})
        if (rotor) rotor->gameObject()->SetActive(false);
    if (LapTimeManager) {
        // Input is cut before the shake, and happens even when there is no camera script.
        LapTimeManager->SetAllCarInputEnablesFalse();
        if (LapTimeManager->ScriptForCamera) LapTimeManager->ScriptForCamera->Shake();
    }
}

}  // namespace game

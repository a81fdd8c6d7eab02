// The drone (Id 26): a flying vehicle pushed by rotor thrust, with a hook on a wire below.
//
// Each physics step with input, thrust pushes the body left, right, up and down (each
// only while the body is slower than 0.75 x TopSpeed that way) and the wire is wound like
// the crane's. Items are taken and let go by the hook grab on Grab
// (game/vehicles/hook_grab.h). In world 8 level 6 a hard hit against an obstacle on the
// layer "Siipiratas" destroys the drone and the level fails.
//
// Prefab layout: the root is the drone body (Car: Rigidbody without gravity, with drag
// and frozen rotation, its colliders and sprite) and holds this behaviour; its children
// are Grab (the hook, its own body, under the drone so the hook grab finds the drone on
// its parent), the wire ends, the wire line and the two rotors (PropelScript).
#pragma once
#include <span>
#include <cstdint>

#include "game/vehicles/base_car.h"
#include "game/vehicles/hook_grab.h"

namespace hy {
class DistanceJoint;
class LineStrip;
}  // namespace hy

namespace game {

class PropelScript;  // game/vehicles/propel.h

/// A level row of the drone's tuning: in `world`, levels `levels`.
struct DroneTuningRow {
    int32_t world;
    uint16_t levels;
    float topSpeed;
    float acc;
};

/// The drone. Its DisableAllMovements is the base's (it has no wheels, so without input
/// it simply drifts to a stop on its drag; a load pulls it down).
class DroneScript final : public BaseCarScript, public HookVehicle {
    HY_COMPONENT(DroneScript)
public:
    /// Thrust in newtons per unit of acc. The drone's constants are in thrust units; with
    /// our masses (crates of 8 to 16 kg, a 40 kg drone) 6 N per unit lifts a crate briskly.
    static constexpr float kNewtonsPerAcc = 6.0f;
    /// The speed limit of the thrust is this share of TopSpeed.
    static constexpr float kSpeedLimitShare = 0.75f;
    /// A hit destroys the drone when the squared relative speed is above this (m^2/s^2).
    static constexpr float kCrashSpeedSquared = 5.0f;
    /// The only level in which the drone can be destroyed.
    static constexpr int32_t kCrashWorld = 8, kCrashLevel = 6;
    /// The levels that tune the drone (for the authoring tools' level checks).
    static std::span<const DroneTuningRow> LevelTuning();

    // Scene data ------------------------------------------------------------------
    /// The hook.
    hy::Ref<hy::GameObject> Grab;
    /// Draws the wire from WireStartPosition (drone) to WireEndPosition (hook).
    hy::Ref<hy::LineStrip> LRWire;
    hy::Ref<hy::GameObject> WireStartPosition, WireEndPosition;
    /// The wire; its distance is the wire length, metres.
    hy::Ref<hy::DistanceJoint> DJ2D;
    /// The two rotor animations.
    hy::Ref<PropelScript> propelScript1, propelScript2;

    // Set in code -----------------------------------------------------------------
    /// Controls read this physics step: "left", "right", "up", "down" fly, "w", "s" wind
    /// the wire (BtnLeft, BtnRight, BtnRightPanelUp/Down, BtnLeftPanelUp/Down on touch).
    bool Left = false, Right = false, Up = false, Down = false, GrabUp = false, GrabDown = false;
    /// Longest wire when lowering, metres.
    int32_t WireDistance = 4;
    /// Wire length change per physics step while winding, metres (0.025 = 1.25 m/s).
    float HookMovementSpeed = 0.025f;
    /// The hook touches something: lowering is blocked (set by the hook grab).
    bool GrabIsCollidingPreventDistanceMovement = false;
    /// Thrust magnitude, thrust units (see kNewtonsPerAcc).
    float acc = 100.0f;
    /// The drone has been destroyed (once, for the rest of the level).
    bool IsDestroyed = false;
    /// Index of the physics layer "Siipiratas"; found at creation (-1 if none).
    int32_t layerSiipiratas = -1;

    void Describe(hy::Fields& f) override;
    /// Base step, Id 26, TopSpeed 4.5, acc 100, the wire constants, CameraTarget = Car.
    void OnCreate() override;
    /// Level tuning.
    void OnStart() override;
    /// The drawn wire follows its two ends.
    void OnFrame() override;
    /// The destruction test.
    void OnCollisionEnter(const hy::Collision& c) override;

    // HookVehicle: the hook grab attaches to Grab and raises the contact flag.
    hy::GameObject* HookGrabObject() const override { return Grab.Get(); }
    bool* HookContactFlag() override { return &GrabIsCollidingPreventDistanceMovement; }

    /// The thrust limit, m/s: kSpeedLimitShare x TopSpeed.
    float SpeedLimit() const { return kSpeedLimitShare * TopSpeed; }

protected:
    /// Controls, thrust, wire.
    void StepWithInput() override;

private:
    /// Everything goes dark and loose; all vehicles lose input; the camera shakes.
    void Destroy();
};

}  // namespace game

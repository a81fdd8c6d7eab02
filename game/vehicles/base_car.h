// The vehicle base: what every drivable vehicle (and the trailer) shares — catalogue
// number, body, wheels, drive constants, input and handbrake state — and the wheel
// operations every vehicle drives and brakes with.
//
// Units: world units are metres; velocities m/s; angular velocities degrees per second;
// Torque is added to each wheel's Rigidbody with AddTorque (N*m) once per physics step.
// Scale and tuning notes: game/vehicles/README.md.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/controls/vehicle.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Collider;
class Rigidbody;
}  // namespace hy

namespace game {

class LevelRegistry;         // game/level/level_registry.h
class Controls;              // game/controls/controls.h

/// A set of level numbers 1..15 as bits, for the per-level tables: Levels(4, 8).
template <class... L>
constexpr uint16_t Levels(L... levels) {
    return static_cast<uint16_t>(((1u << levels) | ...));
}

/// Constants a level overwrites; unset values keep the creation values.
struct Tuning {
    std::optional<float> topSpeed;
    std::optional<float> torque;
    std::optional<float> brakeForce;
    /// A vehicle part's speed (the big truck's LoaderSpeed, ...).
    std::optional<float> partSpeed;
};

/// One row of a vehicle's level-tuning table: in `world`, levels `levels`.
struct TuningRow {
    int32_t world;
    uint16_t levels;
    Tuning change;
};

/// Which of the touch manager's hint flags a loading hint uses.
enum class HintFlag { Phase1, Phase2 };
/// A further touch-manager call some hints make.
enum class HintExtra { None, ShowDestroyBtnArrowAnim, ShowDestroyBtnArrowAnim2 };

/// One row of a vehicle's loading-hint table.
struct HintRow {
    int32_t world;
    uint16_t levels;
    HintFlag flag;
    const char* text;
    HintExtra extra = HintExtra::None;
};

/// The common text of the trucks' hints.
inline constexpr const char* kHintDriveTruckToGoal = "Drive the truck to the goal.";

/// Whether (world, level) is in a table row.
constexpr bool RowMatches(int32_t rowWorld, uint16_t rowLevels, int32_t world, int32_t level) {
    return rowWorld == world && level >= 0 && level < 16 && ((rowLevels >> level) & 1u) != 0;
}

/// Base of every vehicle behaviour. Put it on the vehicle's root object; `Car` is the
/// body object with the Rigidbody, `Wheels` the wheel objects with their own bodies.
///
/// Each physics step: without input, DisableAllMovements() (the vehicle's override);
/// with input, StepWithInput() (the vehicle reads its controls, drives, moves parts).
class BaseCarScript : public Vehicle {
    HY_COMPONENT(BaseCarScript)
public:
    /// A wheel spinning this fast (degrees per second) or faster gets no more torque.
    static constexpr float kWheelSpinCutOff = 1200.0f;

    // Fields, in declaration order (Id, Car, CameraTarget and the input and button
    // state are Vehicle's) ----------------------------------------------------------
    /// The level controller (the object "LapTimeManager"); found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// Marker (a child of Car) whose local position becomes the body's centre of mass.
    hy::Ref<hy::GameObject> CenterOfMass;
    /// Driven wheels, each with its own Rigidbody: 0 front, 1 rear (long truck: front,
    /// middle, rear) (scene data).
    std::vector<hy::Ref<hy::GameObject>> Wheels;
    /// Limit of the body's horizontal speed, m/s.
    float TopSpeed = 0.0f;
    /// Torque added to each wheel per physics step while driving, N*m.
    float Torque = 0.0f;
    /// Factor (below 1) by which wheel spin is multiplied per physics step while coasting.
    float BrakeForce = 0.0f;
    /// The Rigidbody of Car; null when Car is not set (such a vehicle is never driven).
    hy::Ref<hy::Rigidbody> rb;

    void Describe(hy::Fields& f) override;
    /// The base creation step: finds the level controller, keeps Car's rigid body and the
    /// wheels' bodies. Every vehicle's override runs it first, then sets its Id,
    /// constants and CameraTarget.
    void OnCreate() override;
    /// The per-step input pattern.
    void OnPhysicsStep() override;

    /// What the vehicle does each physics step without input. Base: after the goal the
    /// wheels are slowed by BrakeForce, during play they are locked.
    virtual void DisableAllMovements();

    /// Releases the wheels, then adds `torque` (doubled while a key drives against the
    /// motion) to each wheel that spins slower than kWheelSpinCutOff.
    void AddTorqueToWheels(float torque);
    /// Multiplies each wheel's angular velocity by `brakeForce`.
    void SlowDown(float brakeForce);
    /// true: freezes every wheel's rotation (position stays free); false: clears all
    /// constraints of every wheel.
    void LockWheels(bool locked);

    /// The load-area trigger (LoadAreaScript) reports a collider inside it / leaving it;
    /// passed on to the level controller with this vehicle's Id.
    void LoadAreaStay(const hy::Collider& other);
    void LoadAreaExit(const hy::Collider& other);

    /// The level's controls (through the level controller), or null.
    Controls* TouchManager() const;

protected:
    /// One physics step with the player's input: read controls, drive, move parts.
    virtual void StepWithInput() {}

    /// A control: its on-screen button is held (finger or mouse), or, off a touch
    /// platform, `key` is held.
    static bool ReadControl(bool touchFlag, const char* key);
    /// "Left" +Torque while vx > -TopSpeed, "Right" -Torque while vx < TopSpeed, both in
    /// that order; neither: SlowDown(BrakeForce).
    void Drive(bool left, bool right);
    /// The handbrake toggle: acts once per press of the handbrake button (the touch
    /// manager's counter against `touchIdCheck`, the last value acted on).
    void HandbrakeToggle(bool handbrake, int32_t& touchIdCheck);
    /// Drive for a vehicle with a handbrake: each of "left" and "right" in turn releases
    /// the handbrake if it is on (no torque from that control this step; the wheels
    /// unlock with the next torque), else drives as Drive does. Both held with the
    /// handbrake on: "left" releases it and "right" drives in the same step.
    void DriveWithHandbrake(bool left, bool right);
    /// Shows the handbrake button face for `on`.
    void ShowHandbrakeFace(bool on) const;
    /// Sets Car's centre of mass to CenterOfMass's local position.
    void ApplyCenterOfMass();
    /// Applies the rows of `table` that match the level; `partSpeed` takes partSpeed.
    void ApplyLevelTuning(std::span<const TuningRow> table, float* partSpeed = nullptr);
    /// Moves `rim` to the world position of wheel `wheelIndex`.
    void FollowWheel(const hy::Ref<hy::GameObject>& rim, size_t wheelIndex) const;
    /// The loading hint of `table` for this level, once all items are in this vehicle.
    void ShowLoadingHint(std::span<const HintRow> table);
    /// World and level of the running level (0 when there is no level controller).
    int32_t World() const;
    int32_t Level() const;
    /// Horizontal velocity of the body, m/s (0 without a body).
    float BodySpeedX() const;

private:
    std::vector<hy::Ref<hy::Rigidbody>> wheelBodies_;
};

/// An empty behaviour kept for scenes that attach it; it does nothing.
class BaseCarScriptC : public hy::Behaviour {
    HY_COMPONENT(BaseCarScriptC)
};

}  // namespace game

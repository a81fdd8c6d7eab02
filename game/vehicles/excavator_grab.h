// The excavators: wheeled vehicles with a working arm of three motorised joints, a boom
// (Arm1) on the body, a stick (Arm2) on the boom and an end piece (Grab) on the stick.
//
// ExcavatorBaseScript is the one implementation of the whole family: the excavator with
// grab (here), with hook (excavator_hook.h), with telescopic arm (excavator_telescope.h)
// and with wrecking ball (excavator_wrecking_ball.h), each with its flipped twin. A class
// differs from the others only by its ExcavatorTraits row: constants, handbrake, which
// controls work which joint with which sign, and its level tuning table; the telescope
// and the wrecking ball add their own third part (a slider, a rope) on top.
//
// Joint conventions (platform/physics): a hinge sits on the part and connects it to the
// part it hangs from, so a positive motor speed turns the part clockwise. The unflipped
// boom rises with a negative speed; the flipped twins are mirrored, so their boom and
// stick signs are reversed.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "game/vehicles/base_car.h"
#include "game/vehicles/part_vehicle.h"

namespace hy {
class HingeJoint;
class SliderJoint;
}  // namespace hy

namespace game {

/// The controls of one joint: its touch flags and keys for "up" and "down".
struct ControlPair {
    TouchFlag up, down;
    const char* upKey;
    const char* downKey;
};

/// One row of an excavator's level tuning; unset values keep the creation values. The
/// torque is multiplied by torqueMult.
struct ExcavatorTuningRow {
    int32_t world;
    uint16_t levels;
    std::optional<float> topSpeed, torque, speedArm1, speedArm2, speedGrab;
};

/// The differences between the excavator classes.
struct ExcavatorTraits {
    int32_t id;
    float topSpeed, torque, brakeForce;
    /// Motor speed magnitudes of boom, stick and end piece (degrees/s; the telescope's
    /// stick speed is m/s, the wrecking ball's "grab" speed is its rope's m/s).
    float speedArm1, speedArm2, speedGrab;
    /// The vehicle has the handbrake toggle.
    bool handbrake;
    /// Which controls work boom, stick and end piece.
    ControlPair arm1, arm2, grab;
    /// The motor speed while "up" is held is upSign * speed; "down" gives -upSign * speed.
    float arm1UpSign, arm2UpSign, grabUpSign;
    std::span<const ExcavatorTuningRow> tuning;
};

/// The excavator family's common implementation.
///
/// Each physics step with input: the controls (touch flags or keys, by the row), the
/// handbrake toggle (rows with one), the drive (left +Torque, right -Torque, neither:
/// SlowDown), then the three joint motors: "up" writes its speed first and "down" second,
/// so holding both leaves the down speed; neither gives 0. Without input:
/// DisableAllMovements (the base behaviour, then every arm motor at speed 0).
class ExcavatorBaseScript : public BaseCarScript {
public:
    // Scene data ------------------------------------------------------------------------
    /// Boom, stick and end piece; each carries the joint that moves it.
    hy::Ref<hy::GameObject> Arm1, Arm2, Grab;
    /// Rim objects that follow wheels 0 and 1 each frame.
    hy::Ref<hy::GameObject> RimFrontWheel, RimRearWheel;

    // Set each physics step ---------------------------------------------------------------
    bool Left = false, Right = false;
    bool Arm1Up = false, Arm1Down = false, Arm2Up = false, Arm2Down = false, GrabUp = false, GrabDown = false;
    bool Handbrake = false;
    /// The handbrake press count last acted on; starts at 0 (the flipped grab
    /// excavator's TouchIdCheck).
    int32_t TouchIdCheckHandbrake = 0;

    // Set in code -----------------------------------------------------------------------
    /// Motor speed magnitudes of boom, stick and end piece (see ExcavatorTraits).
    float SpeedArm1 = 0.0f, SpeedArm2 = 0.0f, SpeedGrab = 0.0f;
    /// The hinge joints found at creation on Arm1, Arm2 (null for the telescope's
    /// slider) and Grab (null for the wrecking ball).
    hy::Ref<hy::HingeJoint> hingeArm1, hingeArm2, hingeGrab;
    /// Multiplier of the level-specific drive torques; 1.
    float torqueMult = 1.0f;

    void Describe(hy::Fields& f) override;
    /// Base step, Id, constants, CameraTarget = Car, the joints.
    void OnCreate() override;
    /// Centre of mass, then the level tuning.
    void OnStart() override;
    /// Rims follow the wheels.
    void OnFrame() override;
    /// The base behaviour (locked wheels, or slowing after the goal), then every arm
    /// motor at speed 0: the arm holds where it is.
    void DisableAllMovements() override;

    const ExcavatorTraits& traits() const { return traits_; }

protected:
    explicit ExcavatorBaseScript(const ExcavatorTraits& traits) : traits_(traits) {}
    void StepWithInput() override;
    /// Moves the stick (default: the hinge on Arm2) at `speed`.
    virtual void MoveArm2(float speed);
    /// Moves the end piece (default: the hinge on Grab) at `speed`.
    virtual void MoveGrab(float speed);
    /// Stops every arm motor.
    virtual void StopArm();

private:
    const ExcavatorTraits& traits_;
};

/// Excavator with grab (Id 4): TopSpeed 6, Torque 90, BrakeForce 0.75, arm speeds 12,
/// 20, 30; handbrake; boom "w"/"s", stick "up"/"down", grab "right"/"left".
class ExcavatorWithGrabScript final : public ExcavatorBaseScript {
    HY_COMPONENT(ExcavatorWithGrabScript)
public:
    ExcavatorWithGrabScript();
};

/// Flipped excavator with grab (Id 17): boom and stick signs reversed, its own tuning.
class ExcavatorWithGrabFlippedScript final : public ExcavatorBaseScript {
    HY_COMPONENT(ExcavatorWithGrabFlippedScript)
public:
    ExcavatorWithGrabFlippedScript();
};

extern const ExcavatorTraits kExcavatorWithGrabTraits;
extern const ExcavatorTraits kExcavatorWithGrabFlippedTraits;

/// The controls of the round-pad excavators: boom on the left panel ("w"/"s"), stick on
/// the pad's up/down ("up"/"down"), end piece on the pad's right/left ("right"/"left").
extern const ControlPair kArm1Controls, kArm2Controls, kGrabControls;

}  // namespace game

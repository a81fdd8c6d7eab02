// Shared pieces of the vehicles that work a part (fork, loader arm, blade, bucket) on a
// motorised joint: motor speed writes, and level tuning of up to two part speeds.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "game/vehicles/base_car.h"

namespace hy {
class HingeJoint;
class SliderJoint;
}  // namespace hy

namespace game {

/// A touch manager control flag (BtnRightPanelUpTouched, ...), so that a vehicle's row
/// of differences can say which button drives which part.
using TouchFlag = bool Controls::*;

/// Sets the speed of a hinge motor (degrees per second), keeping its maximum torque.
void SetMotorSpeed(hy::HingeJoint* joint, float degreesPerSecond);
/// Sets the speed of a slider motor (metres per second), keeping its maximum force.
void SetMotorSpeed(hy::SliderJoint* joint, float metresPerSecond);

/// One row of a level-tuning table for a vehicle with two part speeds (arm and grab);
/// unset values keep the creation values.
struct PartTuningRow {
    int32_t world;
    uint16_t levels;
    struct Change {
        std::optional<float> topSpeed, torque, brakeForce, armSpeed, grabSpeed;
    } change;
};

/// Applies the rows of `table` that match the running level to `car`'s drive constants
/// and to `armSpeed` / `grabSpeed` (either may be null).
void ApplyPartTuning(BaseCarScript& car, std::span<const PartTuningRow> table, float* armSpeed,
                     float* grabSpeed);

/// The motor speed for an up/down pair: `up` when only up is held, `down` when down is
/// held (up is applied first, so holding both leaves the down speed), else 0.
constexpr float UpDownSpeed(bool upHeld, bool downHeld, float up, float down) {
    float speed = 0.0f;
    if (upHeld) speed = up;
    if (downHeld) speed = down;
    return speed;
}

}  // namespace game

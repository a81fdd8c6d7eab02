/*
 * Sets motor speeds on part joints and copies level-dependent values into a vehicle and its part
 * speeds.
 */
#include "game/vehicles/part_vehicle.h"

#include "game/level/level_registry.h"
#include "platform/physics/physics.h"

namespace game {

void SetMotorSpeed(hy::HingeJoint* joint, float degreesPerSecond) {
    if (!joint) return;
    // The motor is changed in a local copy, so its other settings survive, and the speed reaches
    // the joint only through SetMotor.
    hy::JointMotor m = joint->motor();
    m.motorSpeed = degreesPerSecond;
    joint->SetMotor(m);
}

void SetMotorSpeed(hy::SliderJoint* joint, float metresPerSecond) {
    if (!joint) return;
    hy::JointMotor m = joint->motor();
    m.motorSpeed = metresPerSecond;
    joint->SetMotor(m);
}

void ApplyPartTuning(BaseCarScript& car, std::span<const PartTuningRow> table, float* armSpeed,
                     float* grabSpeed) {
    if (!car.LapTimeManager) return;
    const int32_t world = car.LapTimeManager->WorldNumber, level = car.LapTimeManager->LevelNumber;
    // The loop does not stop at a match: when two rows fit the level, the later one overwrites the
    // values both set.
    for (const PartTuningRow& row : table) {
        if (!RowMatches(row.world, row.levels, world, level)) continue;
        const PartTuningRow::Change& c = row.change;
        if (c.topSpeed) car.TopSpeed = *c.topSpeed;
        if (c.torque) car.Torque = *c.torque;
        if (c.brakeForce) car.BrakeForce = *c.brakeForce;
        if (c.armSpeed && armSpeed) *armSpeed = *c.armSpeed;
        if (c.grabSpeed && grabSpeed) *grabSpeed = *c.grabSpeed;
    }
}

}  // namespace game

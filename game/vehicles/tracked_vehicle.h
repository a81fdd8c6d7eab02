// The tracked vehicles' common part: the bulldozers and the caterpillar loaders drive
// by the base pattern (no handbrake, no load area, no hints), work two parts on hinges
// and spin their decorative track gears with the body's speed.
#pragma once
#include <cstdint>

#include "game/vehicles/base_car.h"

namespace hy {
class HingeJoint;
}

namespace game {

/// Drive constants and gear rule of one tracked class.
struct TrackedRow {
    int32_t id;
    float topSpeed;
    float torque;
    float brakeForce;
    /// The gears turn by -vx * GearRotDir (bulldozers) instead of -vx.
    bool gearsUseRotDir;
};

/// Base of BulldozerBaseScript and CaterpillarBaseScript. `Wheels` are the road wheels
/// inside the track; the track and its gears are drawings on the body.
class TrackedVehicleScript : public BaseCarScript {
public:
    /// The blade (bulldozer) or bucket (caterpillar) (scene data); its HingeJoint is hingeGrab.
    hy::Ref<hy::GameObject> Grab;
    /// Controls read this physics step.
    bool Left = false, Right = false, GrabUp = false, GrabDown = false;
    /// Decorative track gears, turned each physics step (scene data; children of Car).
    hy::Ref<hy::GameObject> GearFront, GearRear, GearUp;
    /// The bulldozer blade's locked angle, degrees.
    float CurrentGrabAngle = 0.0f;
    /// The bulldozer blade is locked at CurrentGrabAngle (cleared by a blade press).
    bool ComeHereOnlyOnce = false;
    /// Signs of the bulldozer's hook, blade and gears (1).
    float HookRotDir = 0.0f, GrabRotDir = 0.0f, GearRotDir = 0.0f;
    /// The hinge joint of Grab; found at creation.
    hy::Ref<hy::HingeJoint> hingeGrab;
    /// Kept for the scenes; the drive does not use them (torqueInc 0.4).
    float currTorque = 0.0f, torqueInc = 0.0f;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    /// Centre of mass, then the class's level tuning.
    void OnStart() override;
    /// The base pattern, then the gears (with or without input).
    void OnPhysicsStep() override;

    const TrackedRow& trackedRow() const { return row_; }

protected:
    explicit TrackedVehicleScript(const TrackedRow& row) : row_(row) {}
    /// Reads Left and Right, then the part controls; drives; moves the parts.
    void StepWithInput() override;
    virtual void ReadPartControls() = 0;
    virtual void MoveParts() = 0;
    virtual void ApplyTuning() {}
    /// Turns GearUp, GearFront and GearRear by -vx degrees (bulldozers: times GearRotDir).
    void TurnGears();

private:
    const TrackedRow& row_;
};

}  // namespace game

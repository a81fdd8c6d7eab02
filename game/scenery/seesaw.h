// The seesaw: a plank on a pivot that tips under a load and slowly levels out again
// once the load has left.
#pragma once
#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class HingeJoint;
}

namespace game {

/// On the seesaw's root. `Hinge` sits on the static pivot and connects the plank; at
/// creation its limits become -MaxAngle..MaxAngle and its motor is switched on. Each
/// physics step the motor turns the plank back towards level at ReturnRate degrees per
/// second per degree of tilt, with the scene's maximum torque, so a vehicle's weight
/// overcomes it and the plank comes back gently when the vehicle has gone.
class SeesawScript final : public hy::Behaviour {
    HY_COMPONENT(SeesawScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The hinge from the pivot to the plank (scene data).
    hy::Ref<hy::HingeJoint> Hinge;
    /// Largest tilt either way, degrees.
    float MaxAngle = 14.0f;
    /// Levelling speed per degree of tilt, 1/s.
    float ReturnRate = 1.5f;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnPhysicsStep() override;

    /// Tilt of the plank, degrees counter-clockwise (0 without a hinge).
    float Tilt() const;
};

}  // namespace game

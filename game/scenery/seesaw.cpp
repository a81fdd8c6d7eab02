/*
 * Levels a plank through its hinge motor, whose speed is set anew each physics step from the
 * current tilt.
 */
#include "game/scenery/seesaw.h"

#include "platform/physics/physics.h"

namespace game {

void SeesawScript::Describe(hy::Fields& f) {
    f.Field("Hinge", Hinge);
    f.Field("MaxAngle", MaxAngle);
    f.Field("ReturnRate", ReturnRate);
}

void SeesawScript::OnCreate() {
    if (hy::HingeJoint* hinge = Hinge.Get()) {
        hinge->SetLimits({-MaxAngle, MaxAngle});
        hinge->SetUseLimits(true);
        hinge->SetUseMotor(true);
    }
}

float SeesawScript::Tilt() const {
    const hy::HingeJoint* hinge = Hinge.Get();
    return hinge ? hinge->jointAngle() : 0.0f;
}

void SeesawScript::OnPhysicsStep() {
    hy::HingeJoint* hinge = Hinge.Get();
    if (!hinge) return;
    hy::JointMotor m = hinge->motor();
    // The minus sign turns against the tilt: at 10 degrees and a rate of 1.5 the motor aims for
    // -15 degrees per second, fading to 0 at level.
    m.motorSpeed = -ReturnRate * hinge->jointAngle();
    hinge->SetMotor(m);
}

}  // namespace game

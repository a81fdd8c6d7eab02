#include "game/vehicles/trailer.h"

#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {

void TrailerScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("RimFrontWheel", RimFrontWheel);
}

void TrailerScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = vehicle_id::kTrailer;
    CameraTarget = Car;
}

void TrailerScript::OnStart() { ApplyCenterOfMass(); }

void TrailerScript::OnFrame() { FollowWheel(RimFrontWheel, 0); }

void TrailerBackDoorScript::Describe(hy::Fields& f) {
    f.Field("backDoorType", backDoorType);
    f.Field("closed", closed);
}

void TrailerBackDoorScript::OnStart() { HJBackDoor = gameObject()->GetComponent<hy::HingeJoint>(); }

void TrailerBackDoorScript::OnFrame() {
    if (closed || !HJBackDoor) return;
    hy::HingeJoint& hinge = *HJBackDoor;
    hy::JointLimits limits = hinge.limits();
    const float upper = limits.max, angle = hinge.jointAngle();
    float offset = 0.0f;
    if (backDoorType == 0) {
        if (angle <= upper - kLatchWindow) return;
        offset = -kLatchedPlay;
    } else if (backDoorType == 1) {
        if (angle >= upper + kLatchWindow) return;
        offset = +kLatchedPlay;
    } else {
        return;  // a door of any other type swings freely for good
    }
    closed = true;
    limits.min = upper + offset;
    hinge.SetLimits(limits);
    hinge.SetUseMotor(true);
}

}  // namespace game

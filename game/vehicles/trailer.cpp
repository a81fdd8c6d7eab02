/*
 * Couples a trailer to its towing body by moving it into place and then enabling a hinge, and
 * latches a back door by narrowing its hinge's limits. Hitching starts once the centre of mass is
 * applied and works up a chain of trailers first, so that each is placed against a body already in
 * position. The door is checked each frame until its closed flag is set.
 */
#include "game/vehicles/trailer.h"

#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

namespace game {

void TrailerScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("RimFrontWheel", RimFrontWheel);
    f.Field("TowedBy", TowedBy);
}

void TrailerScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = vehicle_id::kTrailer;
    CameraTarget = Car;
}

void TrailerScript::OnStart() {
    ApplyCenterOfMass();
    Hitch();
}

bool TrailerScript::Hitch() {
    if (hitched_ || !TowedBy || !Car) return false;
    // Set before the lead is asked, so trailers that name each other in a loop do not recurse for
    // ever. A failed attempt is not repeated either.
    hitched_ = true;
    // The lead's own OnStart may come later; its flag then turns that call into a no-op, so it
    // does not move away from this trailer.
    if (auto* lead = dynamic_cast<TrailerScript*>(TowedBy.Get())) lead->Hitch();
    hy::GameObject* towBody = TowedBy->Car.Get();
    hy::GameObject* marker = towBody ? towBody->FindChild(kHitchMarker) : nullptr;
    auto* joint = Car->GetComponent<hy::HingeJoint>();
    auto* towRb = towBody ? towBody->GetComponent<hy::Rigidbody>() : nullptr;
    if (!marker || !joint || !towRb) {
        hy::Log::Warn("trailer '" + gameObject()->name() + "': '" + TowedBy->gameObject()->name() +
                      "' has no hitch to tow it by");
        return false;
    }
    // Move the whole trailer (every part is a child of its root) so that the drawbar's
    // eye meets the hitch, then couple it there.
    const hy::Vec2 eye = Car->transform().TransformPoint(joint->anchor);
    const hy::Vec2 hitch = marker->transform().Position().xy();
    hy::Transform& root = transform();
    const hy::Vec3 p = root.Position();
    // With the root at x 1, the eye at 4 and the hitch at 10, the root goes to 1 + 10 - 4 = 7.
    // Depth is kept.
    root.SetPosition(hy::Vec3(p.x + hitch.x - eye.x, p.y + hitch.y - eye.y, p.z));
    joint->connectedBody = towRb;
    joint->autoConfigureConnectedAnchor = true;
    joint->MarkDirty();
    // Enabled last, once the eye and hitch coincide and the towing body is set.
    joint->SetEnabled(true);
    return true;
}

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
    // Type 0 with upper 90 latches above 87 and its lower limit becomes 85; type 1 with upper 0
    // latches below 3 and gets 5. Exactly 87 or 3 does not latch yet.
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

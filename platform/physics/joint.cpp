/*
 * Turns the joint components' fields into Box2D joints and keeps live joints in step with them.
 * Enabling a joint registers and queues it with the scene's physics world; the world prepares both
 * bodies and the local anchors before Build, which fills a Box2D definition and ends in Create.
 * Setters store a value in the component first and pass it to joint_ only if one exists, so values
 * set earlier are picked up by Build. Hinge and wheel motion is held in degrees and converted to
 * radians where it meets Box2D.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_internal.h"

namespace hy {
namespace {

// A value that is not finite gives 0, as a negative one does, so an unusable torque or force limit
// leaves the motor without strength.
float NonNegative(float v) { return Finite(v) && v > 0.0f ? v : 0.0f; }

// Bad ends are replaced before the comparison, since comparing with NaN is false and would skip
// the swap. Limits 30 and -10 become -10 and 30; 20 and NaN become 0 and 20. Box2D requires lower
// <= upper.
JointLimits Ordered(JointLimits l) {
    if (!Finite(l.min)) l.min = 0.0f;
    if (!Finite(l.max)) l.max = 0.0f;
    if (l.min > l.max) std::swap(l.min, l.max);
    return l;
}

// Each part falls back to its old value on its own. A negative torque is kept here and becomes 0
// only when handed to Box2D through NonNegative.
JointMotor Sanitized(JointMotor m, JointMotor old) {
    if (!Finite(m.motorSpeed)) m.motorSpeed = old.motorSpeed;
    m.maxMotorTorque = Finite(m.maxMotorTorque) ? m.maxMotorTorque : old.maxMotorTorque;
    return m;
}

// 0 degrees gives (1, 0) and 90 gives about (0, 1); an angle that is not finite counts as 0.
b2Vec2 UnitAxis(float degrees) {
    const float r = (Finite(degrees) ? degrees : 0.0f) * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

void WakeBoth(b2Joint* j) {
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

}  // namespace

// Joint ------------------------------------------------------------------------

Joint::~Joint() {
    // Needs world_, so it comes before Forget; it does nothing if OnDisable already removed the
    // joint.
    DestroyJoint();
    if (world_) world_->Forget(this);
}

void Joint::Describe(Fields& f) {
    f.Field("connectedBody", connectedBody);
    f.Field("anchor", anchor);
    f.Field("connectedAnchor", connectedAnchor);
    f.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    f.Field("enableCollision", enableCollision);
}

// Builds nothing itself. world_ must be set before MarkDirty, which queues the joint only when it
// has a world.
void Joint::OnEnable() {
    Scene* scene = gameObject()->scene();
    if (!scene) return;
    world_ = &scene->physics();
    PhysicsInternal::Register(*world_, this);
    everConnected_ = false;
    MarkDirty();
}

// world_ stays set; the next OnEnable queues the joint to be built afresh, from the pose the
// bodies have then.
void Joint::OnDisable() { DestroyJoint(); }

// The search starts at the joint's own object and climbs, so the nearest Rigidbody wins; nullptr
// when there is none up to the root.
Rigidbody* Joint::body() const {
    for (GameObject* o = gameObject(); o; o = o->parent()) {
        if (Rigidbody* rb = o->rigidbody()) return rb;
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

Vec2 Joint::reactionForce() const {
    if (!joint_ || !world_) return {};
    // Box2D keeps an impulse and multiplies it by the inverse step: 0.5 N*s over 0.02 s is 25 N. A
    // step length of 0 gives zero force instead of a division by zero.
    const float dt = PhysicsInternal::ImplOf(*world_).lastDt;
    return FromB2(joint_->GetReactionForce(dt > 0.0f ? 1.0f / dt : 0.0f));
}

// Must not run during the Box2D step, when the world is locked and destroys no joints. Calling it
// twice is harmless.
void Joint::DestroyJoint() {
    if (!joint_) return;
    b2Joint* doomed = joint_;
    // Cleared before the call so that nothing afterwards can reach the freed joint through the
    // component.
    joint_ = nullptr;
    if (world_) world_->world().DestroyJoint(doomed);
}

// An inactive joint only gets the flag; OnEnable queues it later. An existing Box2D joint is not
// touched here and keeps working until the world handles the queue.
void Joint::MarkDirty() {
    dirty_ = true;
    if (world_ && isActiveAndEnabled()) PhysicsInternal::QueueJoint(*world_, this);
}

// Last step of each Build: fills the part common to all joint types. CreateJoint picks the
// concrete type from the definition's own type field, so the base reference is enough. When an
// anchor is refused, joint_ is left as it was.
void Joint::Create(PhysicsWorld& world, b2JointDef& def) {
    // The loader refuses such data; this guards what code changes at run time.
    if (!WithinReach(localAnchorA_) || !Finite(localAnchorB_)) {
        // The hy:: is needed, because the member Describe hides the free function of that name.
        WarnOnce(hy::Describe(*this) + ": the anchor lies too far from its body; the joint is ignored");
        return;
    }
    def.bodyA = bodyA_;
    def.bodyB = bodyB_;
    def.collideConnected = enableCollision;
    // Leads from the Box2D joint back to its component; it stays valid because the destructor
    // destroys the joint first.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world.world().CreateJoint(&def);
}

// Uses only fields and planned frames, not the prepared bodies, so it does not depend on a built
// joint. The first problem found is returned.
std::string Joint::GeometryProblem() const {
    if (!gameObject()) return "";
    if (!WithinReach(PlannedFrame(gameObject()).Apply(anchor))) return "field 'anchor' " + PointText(anchor) + BeyondReach();
    if (!autoConfigureConnectedAnchor) {
        // Without a connected body the anchor is already a world point and is checked as it
        // stands.
        Vec2 b = connectedAnchor;
        if (const Rigidbody* other = connectedBody.Get(); other && other->gameObject())
            b = PlannedFrame(other->gameObject()).Apply(connectedAnchor);
        if (!WithinReach(b)) return "field 'connectedAnchor' " + PointText(connectedAnchor) + BeyondReach();
    }
    return "";
}

// Anchor problems hide a distance problem. A measured distance is not checked, since Build
// overwrites the field. A negative one within the bound passes, and Build raises it to
// b2_linearSlop.
std::string DistanceJoint::GeometryProblem() const {
    if (std::string problem = Joint::GeometryProblem(); !problem.empty()) return problem;
    if (!autoConfigureDistance && (!Finite(distance) || std::fabs(distance) > 2.0f * kMaxBodyExtent))
        return "field 'distance' " + Number(distance) + " is not a number or longer than " +
               Number(2.0 * kMaxBodyExtent) + " m";
    return "";
}

// HingeJoint -------------------------------------------------------------------

void HingeJoint::Describe(Fields& f) {
    Joint::Describe(f);
    f.Field("useMotor", useMotor);
    f.Field("motorSpeed", motor_.motorSpeed);
    f.Field("maxMotorTorque", motor_.maxMotorTorque);
    f.Field("useLimits", useLimits);
    f.Field("lowerAngle", limits_.min);
    f.Field("upperAngle", limits_.max);
}

void HingeJoint::Build(PhysicsWorld& world) {
    b2RevoluteJointDef d;
    d.localAnchorA = ToB2(localAnchorA_);
    d.localAnchorB = ToB2(localAnchorB_);
    // Makes the pose at build time the zero of jointAngle and of the limits. With bodies at 10 and
    // 40 degrees the reference is 30; turning the second to 55 reads as 15. A rebuild moves this
    // zero.
    d.referenceAngle = bodyB_->GetAngle() - bodyA_->GetAngle();
    const JointLimits l = Ordered(limits_);
    // The limits are handed over even when disabled, so SetUseLimits can switch them on later
    // without a rebuild.
    d.enableLimit = useLimits;
    d.lowerAngle = l.min * kDegToRad;
    d.upperAngle = l.max * kDegToRad;
    d.enableMotor = useMotor;
    d.motorSpeed = (Finite(motor_.motorSpeed) ? motor_.motorSpeed : 0.0f) * kDegToRad;
    d.maxMotorTorque = NonNegative(motor_.maxMotorTorque);
    Create(world, d);
}

void HingeJoint::SetMotor(JointMotor m) {
    motor_ = Sanitized(m, motor_);
    // The cast relies on Build having passed a revolute definition to Create. With no joint yet,
    // the stored motor waits for Build.
    if (auto* r = static_cast<b2RevoluteJoint*>(joint_)) {
        r->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
        r->SetMaxMotorTorque(NonNegative(motor_.maxMotorTorque));
    }
}

void HingeJoint::SetUseMotor(bool on) {
    useMotor = on;
    if (auto* r = static_cast<b2RevoluteJoint*>(joint_)) r->EnableMotor(on);
}

void HingeJoint::SetLimits(JointLimits l) {
    // Kept as given, so limits() returns the caller's order; only Box2D receives the sorted pair.
    limits_ = l;
    const JointLimits o = Ordered(l);
    if (auto* r = static_cast<b2RevoluteJoint*>(joint_)) r->SetLimits(o.min * kDegToRad, o.max * kDegToRad);
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits = on;
    if (auto* r = static_cast<b2RevoluteJoint*>(joint_)) r->EnableLimit(on);
}

// Also 0 while no joint exists, so 0 alone does not prove that the hinge is at rest in its built
// pose.
float HingeJoint::jointAngle() const {
    auto* r = static_cast<b2RevoluteJoint*>(joint_);
    return r ? r->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint::jointSpeed() const {
    auto* r = static_cast<b2RevoluteJoint*>(joint_);
    return r ? r->GetJointSpeed() * kRadToDeg : 0.0f;
}

// WheelJoint -------------------------------------------------------------------

void WheelJoint::Describe(Fields& f) {
    Joint::Describe(f);
    f.Field("useMotor", useMotor);
    f.Field("motorSpeed", motor_.motorSpeed);
    f.Field("maxMotorTorque", motor_.maxMotorTorque);
    f.Field("suspensionFrequency", suspensionFrequency);
    f.Field("suspensionDamping", suspensionDamping);
    f.Field("suspensionAngle", suspensionAngle);
}

void WheelJoint::Build(PhysicsWorld& world) {
    b2WheelJointDef d;
    d.localAnchorA = ToB2(localAnchorA_);
    d.localAnchorB = ToB2(localAnchorB_);
    // The world angle is turned into the vehicle body's space once, and the axis then rotates with
    // that body. For 90 degrees on a body itself rotated by 90, the local axis is (1, 0).
    d.localAxisA = bodyA_->GetLocalVector(UnitAxis(suspensionAngle));
    d.localAxisA.Normalize();
    d.enableMotor = useMotor;
    d.motorSpeed = (Finite(motor_.motorSpeed) ? motor_.motorSpeed : 0.0f) * kDegToRad;
    d.maxMotorTorque = NonNegative(motor_.maxMotorTorque);
    if (Finite(suspensionFrequency) && suspensionFrequency > 0.0f) {
        // Stiffness and damping are worked out from both bodies' masses at this moment: 3 kg and 1
        // kg act as 0.75 kg. A later mass change alters the real frequency until the joint is
        // rebuilt.
        b2LinearStiffness(d.stiffness, d.damping, suspensionFrequency, NonNegative(suspensionDamping), bodyA_, bodyB_);
    } else {
        // No spring: a rigid axle rather than a wheel sliding freely along its axis.
        d.enableLimit = true;
        d.lowerTranslation = 0.0f;
        d.upperTranslation = 0.0f;
    }
    Create(world, d);
}

void WheelJoint::SetMotor(JointMotor m) {
    motor_ = Sanitized(m, motor_);
    if (auto* w = static_cast<b2WheelJoint*>(joint_)) {
        w->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
        w->SetMaxMotorTorque(NonNegative(motor_.maxMotorTorque));
    }
}

void WheelJoint::SetUseMotor(bool on) {
    useMotor = on;
    if (auto* w = static_cast<b2WheelJoint*>(joint_)) w->EnableMotor(on);
}

// Reads the spin only; movement along the suspension axis is a separate speed in Box2D.
float WheelJoint::jointSpeed() const {
    auto* w = static_cast<b2WheelJoint*>(joint_);
    return w ? w->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

// SliderJoint ------------------------------------------------------------------

void SliderJoint::Describe(Fields& f) {
    Joint::Describe(f);
    f.Field("angle", angle);
    f.Field("useMotor", useMotor);
    f.Field("motorSpeed", motor_.motorSpeed);
    // The shared JointMotor holds the slider's force in maxMotorTorque, here in N.
    f.Field("maxMotorForce", motor_.maxMotorTorque);
    f.Field("useLimits", useLimits);
    f.Field("lowerTranslation", limits_.min);
    f.Field("upperTranslation", limits_.max);
}

void SliderJoint::Build(PhysicsWorld& world) {
    b2PrismaticJointDef d;
    d.localAnchorA = ToB2(localAnchorA_);
    d.localAnchorB = ToB2(localAnchorB_);
    // Taken directly in the joint body's space, unlike the wheel's axis: angle 0 on a body rotated
    // by 90 degrees slides vertically in the world.
    d.localAxisA = UnitAxis(angle);
    d.referenceAngle = bodyB_->GetAngle() - bodyA_->GetAngle();
    const JointLimits l = Ordered(limits_);
    d.enableLimit = useLimits;
    d.lowerTranslation = l.min;
    d.upperTranslation = l.max;
    d.enableMotor = useMotor;
    // Already in m/s, so no degree conversion as in the hinge and wheel.
    d.motorSpeed = Finite(motor_.motorSpeed) ? motor_.motorSpeed : 0.0f;
    d.maxMotorForce = NonNegative(motor_.maxMotorTorque);
    Create(world, d);
}

void SliderJoint::SetMotor(JointMotor m) {
    motor_ = Sanitized(m, motor_);
    if (auto* p = static_cast<b2PrismaticJoint*>(joint_)) {
        p->SetMotorSpeed(motor_.motorSpeed);
        p->SetMaxMotorForce(NonNegative(motor_.maxMotorTorque));
    }
}

void SliderJoint::SetUseMotor(bool on) {
    useMotor = on;
    if (auto* p = static_cast<b2PrismaticJoint*>(joint_)) p->EnableMotor(on);
}

void SliderJoint::SetLimits(JointLimits l) {
    limits_ = l;
    const JointLimits o = Ordered(l);
    if (auto* p = static_cast<b2PrismaticJoint*>(joint_)) p->SetLimits(o.min, o.max);
}

void SliderJoint::SetUseLimits(bool on) {
    useLimits = on;
    if (auto* p = static_cast<b2PrismaticJoint*>(joint_)) p->EnableLimit(on);
}

// Measured between the two anchors along the axis, so anchors built 2 m apart along it start at 2,
// not 0.
float SliderJoint::jointTranslation() const {
    auto* p = static_cast<b2PrismaticJoint*>(joint_);
    return p ? p->GetJointTranslation() : 0.0f;
}

float SliderJoint::jointSpeed() const {
    auto* p = static_cast<b2PrismaticJoint*>(joint_);
    return p ? p->GetJointSpeed() : 0.0f;
}

// DistanceJoint ----------------------------------------------------------------

void DistanceJoint::Describe(Fields& f) {
    Joint::Describe(f);
    f.Field("distance", distance);
    f.Field("autoConfigureDistance", autoConfigureDistance);
    f.Field("maxDistanceOnly", maxDistanceOnly);
}

void DistanceJoint::Build(PhysicsWorld& world) {
    // The flag stays on, so every rebuild measures again and overwrites the field.
    if (autoConfigureDistance) {
        const b2Vec2 pA = bodyA_->GetWorldPoint(ToB2(localAnchorA_));
        const b2Vec2 pB = bodyB_->GetWorldPoint(ToB2(localAnchorB_));
        distance = (pB - pA).Length();
    }
    // Also catches NaN and negative lengths, keeping the length above zero.
    if (!Finite(distance) || distance < b2_linearSlop) distance = b2_linearSlop;
    b2DistanceJointDef d;
    d.localAnchorA = ToB2(localAnchorA_);
    d.localAnchorB = ToB2(localAnchorB_);
    d.length = distance;
    // For a distance of 3 a rope may range from 0 to 3, while a rod has both ends at 3. With zero
    // stiffness nothing pulls inside that range.
    d.minLength = maxDistanceOnly ? 0.0f : distance;
    d.maxLength = distance;
    d.stiffness = 0.0f;
    d.damping = 0.0f;
    Create(world, d);
}

void DistanceJoint::SetDistance(float d) {
    if (!Finite(d)) return;
    d = std::max(d, b2_linearSlop);
    // Done before the early return, so that even an unchanged length survives a rebuild instead of
    // being measured again.
    autoConfigureDistance = false;
    if (d == distance && joint_) return;
    const float old = distance;
    distance = d;
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (!j) return;
    if (maxDistanceOnly) {
        j->SetMaxLength(d);
        j->SetLength(d);
    } else if (d > old) {
        // Min and max are clamped against each other: widen first, then narrow.
        j->SetMaxLength(d);
        // From 2 to 3, setting the minimum first would clamp it to the old maximum 2 and leave a
        // loose range of 2 to 3.
        j->SetMinLength(d);
        j->SetLength(d);
    } else {
        // Shrinking needs the reverse order: from 3 to 2, a maximum set first would be held at the
        // old minimum 3.
        j->SetMinLength(d);
        j->SetMaxLength(d);
        j->SetLength(d);
    }
    WakeBoth(j);  // Box2D does not wake sleeping bodies for a new length
}

// FixedJoint -------------------------------------------------------------------

void FixedJoint::Describe(Fields& f) {
    Joint::Describe(f);
    f.Field("frequency", frequency);
    f.Field("dampingRatio", dampingRatio);
}

void FixedJoint::Build(PhysicsWorld& world) {
    b2WeldJointDef d;
    d.localAnchorA = ToB2(localAnchorA_);
    d.localAnchorB = ToB2(localAnchorB_);
    d.referenceAngle = bodyB_->GetAngle() - bodyA_->GetAngle();
    // The spring softens only the rotation; the anchors stay pinned together. Otherwise the
    // default zero stiffness makes the weld rigid. The stiffness depends on both bodies' inertia
    // at build time.
    if (Finite(frequency) && frequency > 0.0f)
        b2AngularStiffness(d.stiffness, d.damping, frequency, NonNegative(dampingRatio), bodyA_, bodyB_);
    Create(world, d);
}

}  // namespace hy

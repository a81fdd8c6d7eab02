/*
 * Builds an independent Box2D world by reading the source through its getters and feeding the
 * values into fresh definitions. CloneWorld sets the world flags first, then creates each body
 * with its fixtures, mass and sleep state, and last the joints, which need their two bodies to
 * exist already. A map from source body to copy carries the link between the two passes.
 * SetSleeping and AwakeBodies work on either world, since they only walk its body list.
 */
#include "bench/world_clone.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace hy::bench {
namespace {

/// Box2D prepends to its lists; walking them backwards recreates the creation order,
/// so the copy's solver sees the bodies and contacts in the same order.
template <class T, class Next>
std::vector<T*> InCreationOrder(T* head, Next next) {
    std::vector<T*> out;
    for (T* p = head; p; p = next(p)) out.push_back(p);
    // Fixtures created as 1, 2, 3 sit in the list as 3, 2, 1, and the reversed copy gives 1, 2, 3
    // again. A null head gives an empty vector.
    return {out.rbegin(), out.rend()};
}

// Copies the mass actually in force, which may differ from what the fixture densities add up to.
// Static and kinematic bodies carry no mass in Box2D, so they are left alone.
void CopyMass(b2Body* src, b2Body* dst) {
    if (src->GetType() != b2_dynamicBody) return;
    b2MassData md;
    src->GetMassData(&md);
    // GetMassData reports the inertia about the body origin; a body whose rotation our
    // layer froze has none about its centre, which SetMassData wants as 0.
    const float shift = md.mass * b2Dot(md.center, md.center);
    // The difference md.I - shift is the inertia about the centre. With mass 2 and centre (3, 0)
    // the shift is 18: an inertia of 18.00001 is within the tolerance of 0.000018 and becomes 0,
    // while 20 leaves 2 and is kept. The negated comparison also sends a NaN to 0.
    if (!(md.I - shift > 1e-6f * std::max(md.I, 1e-6f))) md.I = 0.0f;
    while (md.I > 0.0f && !(md.I - shift > 0.0f)) md.I = std::nextafter(md.I, INFINITY);
    dst->SetMassData(&md);
}

// Rebuilds one joint from its source settings; `a` and `b` must be the copies that live in `dst`.
// Anchors and axes are already in body coordinates, so they carry over without reading a pose.
// Impulses the source joint has accumulated are not carried over. The new joint belongs to `dst`.
b2Joint* CopyJoint(b2World& dst, b2Joint* j, b2Body* a, b2Body* b) {
    switch (j->GetType()) {
        case e_revoluteJoint: {
            auto* s = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef d;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            // Taken from the joint and not from the present pose: with body A at 0.2, body B at
            // 1.0 and a reference of 0.5, the joint angle is 0.3 in both worlds. Deriving it from
            // the pose would make the current angle the new zero and shift the limits.
            d.referenceAngle = s->GetReferenceAngle();
            d.enableLimit = s->IsLimitEnabled();
            d.lowerAngle = s->GetLowerLimit();
            d.upperAngle = s->GetUpperLimit();
            d.enableMotor = s->IsMotorEnabled();
            d.motorSpeed = s->GetMotorSpeed();
            d.maxMotorTorque = s->GetMaxMotorTorque();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j->GetCollideConnected();
            return dst.CreateJoint(&d);
        }
        case e_prismaticJoint: {
            auto* s = static_cast<b2PrismaticJoint*>(j);
            b2PrismaticJointDef d;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.localAxisA = s->GetLocalAxisA();
            d.referenceAngle = s->GetReferenceAngle();
            d.enableLimit = s->IsLimitEnabled();
            d.lowerTranslation = s->GetLowerLimit();
            d.upperTranslation = s->GetUpperLimit();
            d.enableMotor = s->IsMotorEnabled();
            d.motorSpeed = s->GetMotorSpeed();
            d.maxMotorForce = s->GetMaxMotorForce();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j->GetCollideConnected();
            return dst.CreateJoint(&d);
        }
        case e_wheelJoint: {
            auto* s = static_cast<b2WheelJoint*>(j);
            b2WheelJointDef d;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.localAxisA = s->GetLocalAxisA();
            d.enableLimit = s->IsLimitEnabled();
            d.lowerTranslation = s->GetLowerLimit();
            d.upperTranslation = s->GetUpperLimit();
            d.enableMotor = s->IsMotorEnabled();
            d.motorSpeed = s->GetMotorSpeed();
            d.maxMotorTorque = s->GetMaxMotorTorque();
            d.stiffness = s->GetStiffness();
            d.damping = s->GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j->GetCollideConnected();
            return dst.CreateJoint(&d);
        }
        case e_distanceJoint: {
            auto* s = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef d;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.length = s->GetLength();
            d.minLength = s->GetMinLength();
            d.maxLength = s->GetMaxLength();
            d.stiffness = s->GetStiffness();
            d.damping = s->GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j->GetCollideConnected();
            return dst.CreateJoint(&d);
        }
        case e_weldJoint: {
            auto* s = static_cast<b2WeldJoint*>(j);
            b2WeldJointDef d;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.referenceAngle = s->GetReferenceAngle();
            d.stiffness = s->GetStiffness();
            d.damping = s->GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j->GetCollideConnected();
            return dst.CreateJoint(&d);
        }
        // Null tells CloneWorld to count the joint as skipped. A gear joint, for one, is defined
        // by two other joints, and this function is given only bodies.
        default: return nullptr;
    }
}

}  // namespace

// Adds to `count` without clearing it, so pass a fresh one to get the totals of a single copy.
std::unique_ptr<b2World> CloneWorld(b2World& src, CloneCount& count) {
    auto dst = std::make_unique<b2World>(src.GetGravity());
    dst->SetAllowSleeping(src.GetAllowSleeping());
    dst->SetWarmStarting(src.GetWarmStarting());
    dst->SetContinuousPhysics(src.GetContinuousPhysics());
    dst->SetSubStepping(src.GetSubStepping());

    std::unordered_map<const b2Body*, b2Body*> map;
    for (b2Body* b : InCreationOrder(src.GetBodyList(), [](b2Body* p) { return p->GetNext(); })) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* c = dst->CreateBody(&d);
        map[b] = c;
        ++count.bodies;
        for (b2Fixture* f : InCreationOrder(b->GetFixtureList(), [](b2Fixture* p) { return p->GetNext(); })) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the copy does not depend on the source fixture's
            // shape afterwards.
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
            ++count.fixtures;
        }
        // Must follow the fixture loop: creating a fixture with a density makes Box2D recompute
        // the body's mass, which would overwrite the copied values.
        CopyMass(b, c);
        // Putting a body to sleep also zeroes its velocities, so a sleeping source ends as a copy
        // at rest.
        c->SetAwake(b->IsAwake());
    }
    // Both bodies of a joint belong to the source world, so the finished map holds a copy for
    // each.
    for (b2Joint* j : InCreationOrder(src.GetJointList(), [](b2Joint* p) { return p->GetNext(); })) {
        if (CopyJoint(*dst, j, map[j->GetBodyA()], map[j->GetBodyB()])) ++count.joints;
        else ++count.skippedJoints;
    }
    return dst;
}

// Sets the flag on the bodies present now; the world's own sleeping flag is not touched. Allowing
// sleep puts nothing to sleep at once: the solver does that in later steps.
void SetSleeping(b2World& world, bool allowed) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        b->SetSleepingAllowed(allowed);
        if (!allowed && b->GetType() != b2_staticBody) b->SetAwake(true);
    }
}

int AwakeBodies(b2World& world) {
    int n = 0;
    // Each test adds 0 or 1. Static bodies are excluded because their awake flag says nothing
    // about motion; kinematic ones count even at zero speed.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->GetType() != b2_staticBody;
    return n;
}

}  // namespace hy::bench

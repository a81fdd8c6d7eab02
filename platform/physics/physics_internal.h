// Shared internals of the physics layer: unit conversions, the world's bookkeeping
// and the one class allowed to reach into the components' private state.
#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/physics/physics.h"

namespace hy {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// How far from its body's origin a shape point or joint anchor may lie, metres. Box2D
/// computes in floats and loses its footing long before the float range ends (contacts
/// of shapes 1e10 m wide trip its assertions); no level comes near this.
constexpr float kMaxBodyExtent = 1e5f;
inline bool WithinReach(Vec2 v) {
    return Finite(v) && std::fabs(v.x) <= kMaxBodyExtent && std::fabs(v.y) <= kMaxBodyExtent;
}
/// Numbers and points for geometry messages ("1e+30", "(2, 0.5)").
inline std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
inline std::string PointText(Vec2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }
/// What a field out of reach is told: "field 'size' (2, 0.5)" + BeyondReach().
inline std::string BeyondReach() {
    return " is not a number or lies more than " + Number(kMaxBodyExtent) +
           " m from its body once the object's scale is applied";
}
/// The frame a shape or joint on `obj` will have on its body once the scene runs
/// (the nearest Rigidbody above or on it, built or not yet).
Collider::ShapeFrame PlannedFrame(const GameObject* obj);

inline Collider* ColliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}
inline Rigidbody* RigidbodyOf(const b2Body* b) {
    return b ? reinterpret_cast<Rigidbody*>(const_cast<b2Body*>(b)->GetUserData().pointer) : nullptr;
}
inline Joint* JointOf(const b2Joint* j) {
    return j ? reinterpret_cast<Joint*>(const_cast<b2Joint*>(j)->GetUserData().pointer) : nullptr;
}

/// Wakes a body and everything touching it: Box2D leaves sleeping neighbours asleep
/// when a body is moved from code or loses fixtures, so they would hang in the air.
inline void WakeTouching(b2Body* b) {
    if (!b) return;
    b->SetAwake(true);
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

/// Two colliders that touch, keyed by their serials (lower first).
struct ContactPair {
    Ref<Collider> a, b;
    int touching = 0;       // Box2D contacts of the pair that touch (chains have many)
    bool trigger = false;
    bool entered = false;   // began since the last report
    bool ended = false;     // stopped touching since the last report
    Vec2 relativeVelocity{};  // b's body relative to a's, at first touch
};

struct PhysicsWorld::Impl : public b2ContactListener, public b2DestructionListener {
    PhysicsWorld* owner = nullptr;
    b2Body* ground = nullptr;

    // Every component that holds a pointer to this world, so the world can let go
    // of them when it goes first (objects carried into another scene).
    std::unordered_set<Rigidbody*> rigidbodies;
    std::unordered_set<Collider*> colliders;
    std::unordered_set<Joint*> joints;

    // Bodies that exist, parents before children (transform sync order).
    std::vector<Rigidbody*> bodies;
    bool bodiesOrderDirty = false;
    bool bodiesAdded = false;
    uint32_t syncStamp = 0;
    std::vector<Rigidbody*> positionFrozen;

    // Queued work, in the order it was asked for (determinism).
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> massDirty;
    std::vector<Joint*> dirtyJoints;
    std::vector<Joint*> waitingJoints;  // retried when a body is created
    std::vector<b2Body*> resyncBodies;  // fixtures changed in place

    std::map<std::pair<uint64_t, uint64_t>, ContactPair> pairs;
    std::vector<ContactPair> extraExits;  // a pair that turned trigger or back
    std::vector<ContactPair> enters, stays, exits;  // reused by each dispatch
    std::vector<Ref<Behaviour>> receivers;
    Collision collision;  // the report being made; its contact list keeps its capacity
    float lastDt = 0.02f;
    bool stepping = false;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

/// Friend of every physics class; the world's procedures live here.
class PhysicsInternal {
public:
    static PhysicsWorld::Impl& ImplOf(PhysicsWorld& w) { return *w.impl_; }
    /// The body a collider is on now, without applying queued changes.
    static Rigidbody* AttachedOf(const Collider* c) { return c->attached_; }

    // Registration (components that point at a world).
    static void Register(PhysicsWorld& w, Rigidbody* rb);
    static void Register(PhysicsWorld& w, Collider* c);
    static void Register(PhysicsWorld& w, Joint* j);
    static void Unregister(PhysicsWorld& w, Rigidbody* rb);

    // Bodies.
    static void BodyCreated(PhysicsWorld& w, Rigidbody* rb);
    static void BodyDestroyed(PhysicsWorld& w, Rigidbody* rb);
    static void QueueMass(PhysicsWorld& w, Rigidbody* rb);
    static void UpdatePositionFreeze(PhysicsWorld& w, Rigidbody* rb);
    static void EnforcePositionFreeze(PhysicsWorld& w);
    static void SortBodies(PhysicsWorld& w);
    static void SyncTransforms(PhysicsWorld& w);

    // Colliders.
    static Rigidbody* FindBody(const GameObject* obj);
    static Collider::ShapeFrame FrameOnBody(const GameObject* obj, const Rigidbody* rb);
    static void QueueCollider(PhysicsWorld& w, Collider* c, bool rebuild);
    static void Refresh(PhysicsWorld& w, Collider* c);
    static bool UpdateInPlace(PhysicsWorld& w, Collider* c, const Collider::ShapeFrame& frame);
    static void UpdateFilter(Collider* c);
    static void ColliderLostBody(PhysicsWorld& w, Collider* c);

    // Joints.
    static void QueueJoint(PhysicsWorld& w, Joint* j);
    static void BuildJoint(PhysicsWorld& w, Joint* j);
    static void JointLostBody(PhysicsWorld& w, Joint* j);
    static void JointGone(PhysicsWorld& w, Joint* j);

    // Steps and reports.
    static void ApplyPending(PhysicsWorld& w, bool buildJoints);
    static void Dispatch(PhysicsWorld& w);
    /// A report's contact points: cleared, and worked out when first read (not for Exit).
    static void ResetContacts(Collision& c, bool pending) {
        c.contacts_.clear();
        c.contactsPending_ = pending;
    }
    static void GatherContactsOf(const Collision& c);
};

/// Warns once per message text (bad scene data must not flood the log each step).
void WarnOnce(const std::string& message);

/// Describes an object for messages: "object 'truck'".
std::string Describe(const Component& c);

}  // namespace hy

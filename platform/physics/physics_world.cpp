/*
 * Keeps Box2D's bodies, fixtures and joints in line with the scene's components and turns Box2D's
 * contact callbacks into reports for behaviours. Changes to components are queued, and
 * ApplyPending works them off in a fixed order: colliders, moved boxes, masses, then joints. A
 * step applies that work, runs the solver, copies poses back to the transforms, sends the reports
 * and applies whatever the reports changed. The contact callbacks only count touches in a map of
 * collider pairs, which Dispatch reads once the solver is done. Lists and queues hold raw
 * component pointers, so a component has to be taken out of them before it dies.
 */
#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_internal.h"

namespace hy {
namespace {

// Box2D's solver settings, kept in one place.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
const b2Vec2 kDefaultGravity(0.0f, -9.81f);

// Every scene gets its physics world from here (core only holds it).
[[maybe_unused]] const bool kSceneWorldsHooked = [] {
    // Runs for its side effect when the constant is initialised. Creating and deleting sit side by
    // side so that the delete matches the new.
    Scene::SetPhysicsWorldHooks({[]() -> PhysicsWorld* { return new PhysicsWorld(); },
                                 [](PhysicsWorld* world) { delete world; }});
    return true;
}();

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
    // Keeps the remaining entries in order, which impl.bodies relies on: taking a body out does
    // not always lead to a new sort.
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

/// Nulls the entry instead of erasing it: the list may be being walked.
template <class T>
void NullValue(std::vector<T*>& v, T* value) {
    // The list keeps its length, so an index into it stays valid, and whoever walks it has to skip
    // the null slots.
    for (T*& p : v)
        if (p == value) p = nullptr;
}

// Counts ancestors whether or not they carry a body: a root gives 0, its grandchild 2.
int DepthOf(const GameObject* o) {
    int depth = 0;
    for (const GameObject* p = o->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Scales first, then rotates, then moves. With a rotation of 90 degrees and a scale of (2, 3) the
// matrix is a = 0, b = -3, c = 2, d = 0, so the point (1, 0) lands at (0, 2) plus the local
// position.
Collider::ShapeFrame LocalFrame(const Transform& t) {
    const Vec3 p = t.LocalPosition();
    const Vec2 s = t.LocalScale();
    const float r = t.LocalRotation() * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Collider::ShapeFrame f;
    f.a = cs * s.x;
    f.b = -sn * s.y;
    f.c = sn * s.x;
    f.d = cs * s.y;
    f.t = {p.x, p.y};
    return f;
}

/// outer after inner.
Collider::ShapeFrame Compose(const Collider::ShapeFrame& o, const Collider::ShapeFrame& i) {
    // A matrix product, so the order of the arguments matters. The inner offset goes through the
    // whole outer frame: an outer scale of 2 with offset 5 takes an inner offset of 1 to 7.
    Collider::ShapeFrame f;
    f.a = o.a * i.a + o.b * i.c;
    f.b = o.a * i.b + o.b * i.d;
    f.c = o.c * i.a + o.d * i.c;
    f.d = o.c * i.b + o.d * i.d;
    f.t = o.Apply(i.t);
    return f;
}

Vec2 BodyVelocity(const b2Fixture* f) { return FromB2(f->GetBody()->GetLinearVelocity()); }

// The first fixture's body speaks for the whole collider. Without fixtures the answer is zero,
// which an Exit report can meet after a collider was switched off.
Vec2 VelocityOf(const Collider* c) {
    return c->fixtures().empty() ? Vec2{} : BodyVelocity(c->fixtures().front());
}

enum class Phase { Enter, Stay, Exit };

}  // namespace

void WarnOnce(const std::string& message) {
    static std::set<std::string> said;
    // The insert succeeds only for a text not seen before. A message that contains changing
    // numbers therefore counts as new each time they change.
    if (said.insert(message).second) Log::Warn(message);
}

std::string Describe(const Component& c) {
    const GameObject* o = c.gameObject();
    return std::string(c.TypeName()) + " on object '" + (o ? o->name() : std::string("?")) + "'";
}

// PhysicsWorld -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(kDefaultGravity)), impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    world_->SetContactListener(impl_.get());
    world_->SetDestructionListener(impl_.get());
    // A default body definition is static and sits unrotated at the origin, so the ground's local
    // coordinates equal world coordinates. BuildJoint uses world anchors on it unchanged for that
    // reason.
    b2BodyDef ground;
    impl_->ground = world_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (carried into another scene) let go of it;
    // Box2D frees its own memory without callbacks.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // Clearing registered_ matters as much as clearing the pointers: Register returns early while
    // it is set, so the component could not join another world.
    for (Rigidbody* rb : impl_->rigidbodies) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->world_ = nullptr;
        rb->massQueued_ = false;
        rb->registered_ = false;
    }
    // The pointers are only dropped, not destroyed one by one, because the fixtures and static
    // bodies are freed together with the Box2D world below.
    for (Collider* c : impl_->colliders) {
        c->fixtures_.clear();
        c->implicitStatic_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
        c->queued_ = false;
        c->registered_ = false;
    }
    for (Joint* j : impl_->joints) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->queued_ = false;
        j->waiting_ = false;
        j->registered_ = false;
    }
    world_.reset();
}

void PhysicsWorld::Step(float dt) {
    // A zero, negative or non-finite step does nothing. The stepping flag also turns away a Step
    // called from inside a report, which would otherwise reuse the report lists while they are
    // being walked.
    if (!Finite(dt) || dt <= 0.0f || impl_->stepping) return;
    impl_->stepping = true;
    PhysicsInternal::ApplyPending(*this, true);
    // Takes out velocity along frozen axes before the solver can turn it into movement. The second
    // call, after the solver, undoes what contacts and joints pushed, before the poses reach the
    // transforms.
    PhysicsInternal::EnforcePositionFreeze(*this);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    impl_->lastDt = dt;
    PhysicsInternal::EnforcePositionFreeze(*this);
    // Comes before Dispatch so that behaviours read the new poses in their callbacks.
    PhysicsInternal::SyncTransforms(*this);
    PhysicsInternal::Dispatch(*this);
    // What the reports changed (joints added, colliders switched on) is built now,
    // so the next OnPhysicsStep already sees it.
    PhysicsInternal::ApplyPending(*this, true);
    impl_->stepping = false;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
    // A gravity that is not finite is ignored and the old one stays.
    if (Finite(g)) world_->SetGravity(ToB2(g));
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 worldPoint) const {
    std::vector<Collider*> found;
    if (!Finite(worldPoint)) return found;
    // Colliders changed since the last step are brought up to date first, so the query sees them
    // where they are now.
    const_cast<PhysicsWorld*>(this)->ApplyPending();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider*>* out;
        // The query offers fixtures whose boxes overlap, and TestPoint makes the exact decision. A
        // collider with several fixtures is listed once. Edge and chain shapes enclose no area, so
        // they are not found. Returning true keeps the query going.
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(point)) {
                Collider* c = ColliderOf(f);
                if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            }
            return true;
        }
    } query;
    query.point = ToB2(worldPoint);
    query.out = &found;
    b2AABB box;
    // The box only picks candidates: for the point (1, 1) it runs from 0.999 to 1.001 on both
    // axes.
    box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
    box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&query, box);
    return found;
}

void PhysicsWorld::ApplyPending() {
    // Box2D forbids creating or destroying anything while it is locked inside its own step, so the
    // work stays queued. Joints are left for Step in any case.
    if (!world_->IsLocked()) PhysicsInternal::ApplyPending(*this, false);
}

b2Body* PhysicsWorld::groundBody() const { return impl_->ground; }

void PhysicsWorld::MarkDirty(Collider* c) { PhysicsInternal::QueueCollider(*this, c, true); }

void PhysicsWorld::MarkDirty(Joint* j) { PhysicsInternal::QueueJoint(*this, j); }

// Contact pairs that name the collider stay in the map. They hold Refs, which are checked for null
// before use, so an Exit can still be worked through for a collider that is gone.
void PhysicsWorld::Forget(Collider* c) {
    NullValue(impl_->dirtyColliders, c);
    impl_->colliders.erase(c);
    c->queued_ = false;
    c->registered_ = false;
}

void PhysicsWorld::Forget(Joint* j) {
    NullValue(impl_->dirtyJoints, j);
    NullValue(impl_->waitingJoints, j);
    impl_->joints.erase(j);
    j->queued_ = false;
    j->waiting_ = false;
    j->registered_ = false;
}

Vec2 Physics::gravity() {
    // Without a running scene the answer is the default gravity, not zero.
    if (Scene* scene = Scene::Running()) return scene->physics().gravity();
    return FromB2(kDefaultGravity);
}

// Contact listener ---------------------------------------------------------------
// Runs inside b2World::Step (and inside fixture/body destruction): it only records.

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // Box2D may hand over the two fixtures in either order. Sorting by serial makes 7 touching 3
    // and 3 touching 7 share the key (3, 7), and the fixtures are swapped along so that the
    // velocity below stays b relative to a.
    if (ca->serial() > cb->serial()) {
        std::swap(ca, cb);
        std::swap(fa, fb);
    }
    // One sensor is enough to make the whole pair a trigger pair.
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    auto [it, inserted] = pairs.try_emplace({ca->serial(), cb->serial()});
    ContactPair& p = it->second;
    if (inserted) {
        p.a = ca;
        p.b = cb;
    }
    // Only the step from 0 to 1 goes further. A box lying across three segments of a chain raises
    // the count to 3 but is entered once.
    if (p.touching++ > 0) return;
    if (p.ended) {
        p.ended = false;
        // Ended and began again before the report (a fixture placed again): the
        // pair touches on, unless it changed between trigger and collision.
        if (p.trigger == trigger) return;
        // The copy keeps the old trigger flag, so the Exit goes out in the same kind as the
        // earlier Enter, while the live entry starts afresh below with the new kind.
        ContactPair old = p;
        old.ended = true;
        old.entered = false;
        old.touching = 0;
        extraExits.push_back(old);
    }
    p.trigger = trigger;
    p.entered = true;
    // Taken now because the solver may have changed both velocities by the time the report goes
    // out.
    p.relativeVelocity = BodyVelocity(fb) - BodyVelocity(fa);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    if (ca->serial() > cb->serial()) std::swap(ca, cb);
    auto it = pairs.find({ca->serial(), cb->serial()});
    if (it == pairs.end()) return;
    ContactPair& p = it->second;
    // Only the last contact to let go ends the pair: 3, 2 and 1 touches are still touching. The
    // entry stays in the map until Dispatch, so BeginContact can cancel the end if the touch
    // resumes before then.
    if (p.touching > 0 && --p.touching == 0) p.ended = true;
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    // A joint Box2D removes with a body we did not prepare: forget the pointer.
    if (Joint* j = JointOf(joint)) PhysicsInternal::JointGone(*owner, j);
}

// Registration -------------------------------------------------------------------

void PhysicsInternal::Register(PhysicsWorld& w, Rigidbody* rb) {
    // The flag stands for membership in one world's set, the set its destructor walks to make
    // components let go. All three overloads follow this pattern.
    if (rb->registered_) return;
    rb->registered_ = true;
    w.impl_->rigidbodies.insert(rb);
}

void PhysicsInternal::Register(PhysicsWorld& w, Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    w.impl_->colliders.insert(c);
}

void PhysicsInternal::Register(PhysicsWorld& w, Joint* j) {
    if (j->registered_) return;
    j->registered_ = true;
    w.impl_->joints.insert(j);
}

void PhysicsInternal::Unregister(PhysicsWorld& w, Rigidbody* rb) {
    auto& impl = *w.impl_;
    NullValue(impl.massDirty, rb);
    EraseValue(impl.bodies, rb);
    EraseValue(impl.positionFrozen, rb);
    impl.rigidbodies.erase(rb);
    // Children must not keep a pointer to the dead parent, since SyncTransforms reads the parent's
    // stamp through it.
    for (Rigidbody* other : impl.bodies)
        if (other->parentBody_ == rb) other->parentBody_ = nullptr;
    rb->registered_ = false;
    rb->massQueued_ = false;
}

// Bodies -------------------------------------------------------------------------

void PhysicsInternal::BodyCreated(PhysicsWorld& w, Rigidbody* rb) {
    auto& impl = *w.impl_;
    impl.bodies.push_back(rb);
    impl.bodiesOrderDirty = true;
    // Makes the next ApplyPending that builds joints retry those waiting for a body.
    impl.bodiesAdded = true;
    QueueMass(w, rb);
    UpdatePositionFreeze(w, rb);
    // Colliders of this object and of descendants without their own body move here.
    std::vector<GameObject*> stack{rb->gameObject()};
    std::vector<Collider*> found;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != rb->gameObject()) {
            // A descendant whose body exists keeps its whole subtree. One whose body is not built
            // yet is not skipped: its colliders come to this body for now and are queued again
            // when its own body is created.
            Rigidbody* own = o->rigidbody();
            if (own && own->body_) continue;
        }
        found.clear();
        o->GetComponents<Collider>(found);
        for (Collider* c : found)
            if (c->isActiveAndEnabled()) QueueCollider(w, c, true);
        const auto& children = o->children();
        // Pushed in reverse so the stack yields children in their listed order, which keeps the
        // collider queue, and so the simulation, repeatable.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void PhysicsInternal::BodyDestroyed(PhysicsWorld& w, Rigidbody* rb) {
    auto& impl = *w.impl_;
    EraseValue(impl.bodies, rb);
    EraseValue(impl.positionFrozen, rb);
    NullValue(impl.massDirty, rb);
    rb->massQueued_ = false;
    rb->shapeMassValid_ = false;
    // Removing an entry does not upset the order of the others, but children of this body need a
    // new parentBody_. The next sort finds the nearest body above them that still exists.
    for (Rigidbody* other : impl.bodies)
        if (other->parentBody_ == rb) impl.bodiesOrderDirty = true;
}

void PhysicsInternal::QueueMass(PhysicsWorld& w, Rigidbody* rb) {
    // Without a body there is nothing to give a mass to. BodyCreated queues it once the body is
    // there.
    if (rb->massQueued_ || !rb->body_) return;
    rb->massQueued_ = true;
    w.impl_->massDirty.push_back(rb);
}

void PhysicsInternal::UpdatePositionFreeze(PhysicsWorld& w, Rigidbody* rb) {
    auto& list = w.impl_->positionFrozen;
    // Removing first keeps a body from being listed twice, and drops it when its constraints or
    // its body are gone. EnforcePositionFreeze therefore uses body_ without a null check.
    EraseValue(list, rb);
    if (rb->body_ && (rb->constraints_ & (kFreezePositionX | kFreezePositionY))) list.push_back(rb);
}

void PhysicsInternal::EnforcePositionFreeze(PhysicsWorld& w) {
    for (Rigidbody* rb : w.impl_->positionFrozen) {
        b2Body* b = rb->body_;
        const bool fx = rb->constraints_ & kFreezePositionX, fy = rb->constraints_ & kFreezePositionY;
        b2Vec2 v = b->GetLinearVelocity();
        if (fx) v.x = 0.0f;
        if (fy) v.y = 0.0f;
        b->SetLinearVelocity(v);
        b2Vec2 p = b->GetPosition();
        const b2Vec2 before = p;
        if (fx) p.x = rb->frozenPosition_.x;
        if (fy) p.y = rb->frozenPosition_.y;
        // Moves the body only if it really drifted, since SetTransform also updates the
        // broad-phase boxes of its fixtures. With x frozen at 2, a body at (2.01, 5) goes back to
        // (2, 5).
        if (p.x != before.x || p.y != before.y) b->SetTransform(p, b->GetAngle());
    }
}

void PhysicsInternal::SortBodies(PhysicsWorld& w) {
    auto& bodies = w.impl_->bodies;
    std::vector<std::pair<int, Rigidbody*>> keyed;
    keyed.reserve(bodies.size());
    for (Rigidbody* rb : bodies) keyed.push_back({DepthOf(rb->gameObject()), rb});
    // Sorting by depth puts each parent body before its children. The stable sort keeps bodies of
    // equal depth in their earlier order, so the result does not vary between runs.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        Rigidbody* rb = keyed[i].second;
        bodies[i] = rb;
        rb->parentBody_ = nullptr;
        // Finds the nearest ancestor with a body, which may be several levels up, because objects
        // without a body can lie between.
        for (GameObject* p = rb->gameObject()->parent(); p; p = p->parent()) {
            Rigidbody* up = p->rigidbody();
            if (up && up->body_) {
                rb->parentBody_ = up;
                break;
            }
        }
    }
    w.impl_->bodiesOrderDirty = false;
}

void PhysicsInternal::SyncTransforms(PhysicsWorld& w) {
    auto& impl = *w.impl_;
    if (impl.bodiesOrderDirty) SortBodies(w);
    // A fresh number for each pass marks the bodies written in it, so no flags have to be reset.
    const uint32_t stamp = ++impl.syncStamp;
    // Parents first; a body under a body that moved is written again (even asleep),
    // since its local pose changed with its parent's.
    for (Rigidbody* rb : impl.bodies) {
        b2Body* b = rb->body_;
        const bool moved = b->IsAwake() && b->GetType() != b2_staticBody;
        // If a truck moves and gets stamp 8, a sleeping crate below it finds 8 on its parent, is
        // written too and takes the stamp, and so passes it on to bodies below the crate.
        if (!moved && !(rb->parentBody_ && rb->parentBody_->syncStamp_ == stamp)) continue;
        rb->syncStamp_ = stamp;
        rb->transform().SetWorldPoseFromPhysics(FromB2(b->GetPosition()), b->GetAngle() * kRadToDeg);
    }
}

// Colliders ----------------------------------------------------------------------

Rigidbody* PhysicsInternal::FindBody(const GameObject* obj) {
    // Starts at the object itself and passes over Rigidbodies whose body is not built. A null
    // result means that the collider gets a static body of its own.
    for (const GameObject* o = obj; o; o = o->parent()) {
        Rigidbody* rb = o->rigidbody();
        if (rb && rb->body_) return rb;
    }
    return nullptr;
}

Collider::ShapeFrame PhysicsInternal::FrameOnBody(const GameObject* obj, const Rigidbody* rb) {
    const GameObject* top = rb ? rb->gameObject() : obj;
    Collider::ShapeFrame f;
    // Wraps the frame in each object's local frame from obj upward, stopping short of the body's
    // object. Without a body, top is obj itself, so the loop does nothing and only the scale
    // remains.
    for (const GameObject* o = obj; o && o != top; o = o->parent()) f = Compose(LocalFrame(o->transform()), f);
    // A Box2D body carries position and rotation but no scale, so the scale of the top object goes
    // into the shapes, and is applied last. A child at (1, 0) under a body scaled by 2 ends up at
    // (2, 0).
    const Vec2 s = top->transform().LossyScale();
    Collider::ShapeFrame scale;
    scale.a = s.x;
    scale.d = s.y;
    return Compose(scale, f);
}

void PhysicsInternal::QueueCollider(PhysicsWorld& w, Collider* c, bool rebuild) {
    // Set even when the collider is already queued, so a rebuild asked for after a lighter request
    // is not lost. A later light request does not take it back.
    if (rebuild) c->needsRebuild_ = true;
    if (c->queued_) return;
    c->queued_ = true;
    w.impl_->dirtyColliders.push_back(c);
}

void PhysicsInternal::Refresh(PhysicsWorld& w, Collider* c) {
    const bool rebuild = c->needsRebuild_;
    c->needsRebuild_ = false;
    // An object about to be destroyed counts as switched off, so it loses its fixtures without
    // waiting for its end.
    if (!c->isActiveAndEnabled() || c->gameObject()->destroyRequested()) {
        c->DestroyFixtures();
        return;
    }
    Rigidbody* rb = FindBody(c->gameObject());
    const bool placed = !c->fixtures_.empty() || c->implicitStatic_;
    // Fixtures are made anew on request, when there are none yet, or when the collider belongs on
    // another body. The last test requires a collider without a Rigidbody to have its own static
    // body, and one with a Rigidbody to have none.
    if (rebuild || !placed || rb != c->attached_ || (rb == nullptr) != (c->implicitStatic_ != nullptr)) {
        c->CreateFixtures(w);
        return;
    }
    const Collider::ShapeFrame frame = FrameOnBody(c->gameObject(), rb);
    if (!rb) {
        // Its own static body: follow the object; new shapes only for a new scale.
        if (!(frame == c->frame_)) {
            c->CreateFixtures(w);
            return;
        }
        const Transform& t = c->transform();
        const Vec2 pos = t.Position().xy();
        const float deg = t.Rotation();
        b2Body* b = c->implicitStatic_;
        // An unchanged pose is left alone, since each move wakes the neighbours and would keep
        // them from falling asleep.
        if (Finite(pos) && Finite(deg) &&
            (b->GetPosition().x != pos.x || b->GetPosition().y != pos.y || b->GetAngle() * kRadToDeg != deg)) {
            // Must come before the move: the bodies resting on this one are found through its
            // present contacts.
            WakeTouching(b);
            b->SetTransform(ToB2(pos), deg * kDegToRad);
        }
    } else if (!(frame == c->frame_) && !UpdateInPlace(w, c, frame)) {
        // UpdateInPlace refused before it wrote anything, so the old fixtures are still whole at
        // this point.
        c->CreateFixtures(w);
        return;
    }
    UpdateFilter(c);
}

bool PhysicsInternal::UpdateInPlace(PhysicsWorld& w, Collider* c, const Collider::ShapeFrame& frame) {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    c->BuildShapes(shapes, frame);
    // The checks run over all shapes before the first one is written, so a refusal cannot leave
    // the collider half changed.
    if (shapes.size() != c->fixtures_.size()) return false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const b2Shape* old = c->fixtures_[i]->GetShape();
        // Chains are excluded because Box2D gives a fixture one broad-phase entry per segment when
        // it is created, and an overwritten shape could have another number of them.
        if (old->GetType() != shapes[i]->GetType() || old->GetType() == b2Shape::e_chain) return false;
    }
    // Same kinds of shape: move the geometry, keep the fixtures and their contacts.
    for (size_t i = 0; i < shapes.size(); ++i) {
        // Writing into the shape goes past Box2D: its broad-phase boxes and the body's mass are
        // out of date until ApplyPending works off the two queues filled below.
        b2Shape* old = c->fixtures_[i]->GetShape();
        switch (old->GetType()) {
            case b2Shape::e_circle:
                *static_cast<b2CircleShape*>(old) = *static_cast<b2CircleShape*>(shapes[i].get());
                break;
            case b2Shape::e_polygon:
                *static_cast<b2PolygonShape*>(old) = *static_cast<b2PolygonShape*>(shapes[i].get());
                break;
            case b2Shape::e_edge:
                *static_cast<b2EdgeShape*>(old) = *static_cast<b2EdgeShape*>(shapes[i].get());
                break;
            default: return false;
        }
    }
    c->frame_ = frame;
    // Refresh calls this only when the collider is already attached to the body found, so
    // attached_ is not null.
    b2Body* body = c->attached_->body_;
    auto& resync = w.impl_->resyncBodies;
    // Several colliders of one body may change together, and a single resync covers them all.
    if (std::find(resync.begin(), resync.end(), body) == resync.end()) resync.push_back(body);
    WakeTouching(body);
    // Only a solid collider on a dynamic body asks for a new mass. ApplyPending works out masses
    // after its collider loop, so one calculation sees all the changed shapes.
    if (body->GetType() == b2_dynamicBody && !c->isTrigger) QueueMass(w, c->attached_);
    return true;
}

void PhysicsInternal::UpdateFilter(Collider* c) {
    const int layer = c->gameObject()->layer();
    const uint16_t category = Layers::CategoryBits(layer), mask = Layers::MaskBits(layer);
    // SetFilterData makes Box2D check the fixture's contacts again, and the bodies are woken as
    // well, so an unchanged filter has to stop here.
    if (category == c->category_ && mask == c->mask_) return;
    c->category_ = category;
    c->mask_ = mask;
    // The group index keeps its default of 0, so categories and masks alone decide. Box2D lets two
    // fixtures collide only if each one's mask accepts the other's category.
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    for (b2Fixture* f : c->fixtures_) f->SetFilterData(filter);
    if (!c->fixtures_.empty()) WakeTouching(c->fixtures_.front()->GetBody());
}

void PhysicsInternal::ColliderLostBody(PhysicsWorld& w, Collider* c) {
    // The fixtures are freed with the body; the collider moves elsewhere later.
    c->fixtures_.clear();
    c->attached_ = nullptr;
    // A collider being destroyed must not enter the queue, which would keep a raw pointer to it.
    if (!c->destroying_ && c->isActiveAndEnabled()) QueueCollider(w, c, true);
}

// Joints -------------------------------------------------------------------------

void PhysicsInternal::QueueJoint(PhysicsWorld& w, Joint* j) {
    j->dirty_ = true;
    if (j->queued_) return;
    j->queued_ = true;
    w.impl_->dirtyJoints.push_back(j);
}

void PhysicsInternal::JointLostBody(PhysicsWorld& w, Joint* j) {
    j->DestroyJoint();
    j->dirty_ = true;
    // Parks the joint until some body is created. One already in the dirty queue will be tried
    // from there, so it is not listed twice.
    if (j->isActiveAndEnabled() && !j->waiting_ && !j->queued_) {
        j->waiting_ = true;
        w.impl_->waitingJoints.push_back(j);
    }
}

void PhysicsInternal::JointGone(PhysicsWorld& w, Joint* j) {
    // Box2D is already freeing this joint. With the pointer cleared first, JointLostBody has no
    // Box2D joint left to destroy a second time.
    j->joint_ = nullptr;
    JointLostBody(w, j);
}

void PhysicsInternal::BuildJoint(PhysicsWorld& w, Joint* j) {
    // A waiting joint keeps its dirty flag and is retried after BodyCreated reports a new body,
    // not at each step.
    auto wait = [&] {
        if (!j->waiting_) {
            j->waiting_ = true;
            w.impl_->waitingJoints.push_back(j);
        }
    };
    if (!j->isActiveAndEnabled()) return;
    Rigidbody* own = j->body();
    if (!own || !own->body_) return wait();
    Rigidbody* other = j->connectedBody.Get();
    // A joint whose connected body went away stays off; it does not fall to the world.
    if (!other && j->everConnected_) return wait();
    if (other && !other->body_) return wait();
    // Without a connected body, and if it never had one, the joint ties its body to the world
    // through the ground body.
    b2Body* bodyB = other ? other->body_ : w.impl_->ground;
    if (bodyB == own->body_) {
        WarnOnce(Describe(*j) + ": a joint cannot connect a body to itself; it is ignored");
        j->dirty_ = false;
        return;
    }
    j->DestroyJoint();

    const Vec2 anchorA = FrameOnBody(j->gameObject(), own).Apply(j->anchor);
    // Puts both anchors on the same world point as the bodies stand now. Unrotated and unscaled, a
    // body at (3, 0) with anchor (1, 0) gives the world point (4, 0), which is (-2, 0) for a
    // connected body at (6, 0).
    if (j->autoConfigureConnectedAnchor) {
        const Vec2 world = FromB2(own->body_->GetWorldPoint(ToB2(anchorA)));
        j->connectedAnchor = other ? other->BodyToLocal(FromB2(bodyB->GetLocalPoint(ToB2(world)))) : world;
    }
    // The connected anchor is in the connected object's local space and has to be converted for
    // its body. Without one it is a world point, which the ground body takes as it is.
    const Vec2 anchorB = other ? other->LocalToBody(j->connectedAnchor) : j->connectedAnchor;
    if (!Finite(anchorA) || !Finite(anchorB)) {
        WarnOnce(Describe(*j) + ": anchors are not numbers; the joint is ignored");
        j->dirty_ = false;
        return;
    }
    j->bodyA_ = own->body_;
    j->bodyB_ = bodyB;
    j->localAnchorA_ = anchorA;
    j->localAnchorB_ = anchorB;
    j->Build(w);
    // From here on an empty connectedBody means that the body was lost, so the joint waits and is
    // not tied to the ground.
    if (other) j->everConnected_ = true;
    j->dirty_ = false;
}

// Steps and reports --------------------------------------------------------------

void PhysicsInternal::ApplyPending(PhysicsWorld& w, bool buildJoints) {
    auto& impl = *w.impl_;
    if (buildJoints && impl.bodiesAdded) {
        impl.bodiesAdded = false;
        std::vector<Joint*> waiting;
        // The list is emptied before the retry. A joint that still lacks a body puts itself back
        // through BuildJoint and waits for the next new body.
        waiting.swap(impl.waitingJoints);
        for (Joint* j : waiting) {
            if (!j) continue;
            j->waiting_ = false;
            QueueJoint(w, j);
        }
    }
    if (!impl.dirtyColliders.empty()) {
        // Index loop: a refresh never queues more colliders, but stay safe if it does.
        for (size_t i = 0; i < impl.dirtyColliders.size(); ++i) {
            Collider* c = impl.dirtyColliders[i];
            if (!c) continue;
            // Cleared before the refresh so that a request made during it is queued again and not
            // swallowed by the flag.
            c->queued_ = false;
            Refresh(w, c);
        }
        impl.dirtyColliders.clear();
    }
    if (!impl.resyncBodies.empty()) {
        // Moves the broad-phase boxes of fixtures whose shapes changed in place.
        for (b2Body* b : impl.resyncBodies) b->SetTransform(b->GetPosition(), b->GetAngle());
        impl.resyncBodies.clear();
    }
    // Runs after the colliders because the mass comes from the fixtures they have just made or
    // changed.
    if (!impl.massDirty.empty()) {
        for (size_t i = 0; i < impl.massDirty.size(); ++i) {
            Rigidbody* rb = impl.massDirty[i];
            if (!rb) continue;
            rb->massQueued_ = false;
            rb->ApplyMassData();
        }
        impl.massDirty.clear();
    }
    if (buildJoints && !impl.dirtyJoints.empty()) {
        std::vector<Joint*> joints;
        // A joint queued while these are being built goes into the emptied list and is handled by
        // the next call.
        joints.swap(impl.dirtyJoints);
        for (Joint* j : joints) {
            if (!j) continue;
            j->queued_ = false;
            BuildJoint(w, j);
        }
    }
}

namespace {

/// Whether a behaviour on the collider's object or on its body's object may want the
/// pair's Stay report: most touching pairs (items resting on each other, on the ground)
/// have none that listens, and so cost no more than this look.
bool AnyHearsStay(const Collider* c, bool trigger) {
    const GameObject* own = c->gameObject();
    for (const Behaviour* b : own->behaviours())
        if (b->HearsStay(trigger)) return true;
    const Rigidbody* rb = PhysicsInternal::AttachedOf(c);
    // When collider and body sit on the same object, its behaviours have been asked already.
    if (rb && rb->gameObject() != own)
        for (const Behaviour* b : rb->gameObject()->behaviours())
            if (b->HearsStay(trigger)) return true;
    return false;
}

bool PairHearsStay(const ContactPair& p) {
    const Collider* a = p.a.Get();
    const Collider* b = p.b.Get();
    return (a && AnyHearsStay(a, p.trigger)) || (b && AnyHearsStay(b, p.trigger));
}

/// Behaviours that hear about a collider: on its object and on its body's object.
void CollectReceivers(const Collider* c, std::vector<Ref<Behaviour>>& out) {
    // Refs and not pointers, because a callback may destroy a behaviour further down the list.
    // Each one goes through Live just before its call.
    out.clear();
    const GameObject* own = c->gameObject();
    for (Behaviour* b : own->behaviours()) out.emplace_back(b);
    const Rigidbody* rb = PhysicsInternal::AttachedOf(c);
    if (rb && rb->gameObject() != own)
        for (Behaviour* b : rb->gameObject()->behaviours()) out.emplace_back(b);
}

Behaviour* Live(const Ref<Behaviour>& ref) {
    Behaviour* b = ref.Get();
    if (!b || !b->started() || !b->isActiveAndEnabled() || b->gameObject()->destroyRequested()) return nullptr;
    return b;
}

void GatherContacts(const Collider* self, const Collider* other, std::vector<ContactPoint>& out) {
    if (self->fixtures().empty()) return;
    const b2Body* body = self->fixtures().front()->GetBody();
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* contact = e->contact;
        // Box2D keeps a contact as soon as two boxes overlap, so many contacts in the list do not
        // touch.
        if (!contact->IsTouching()) continue;
        const Collider* ca = ColliderOf(contact->GetFixtureA());
        const Collider* cb = ColliderOf(contact->GetFixtureB());
        bool selfIsA;
        if (ca == self && cb == other) selfIsA = true;
        else if (ca == other && cb == self) selfIsA = false;
        else continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B, and flipping it makes it point from
        // self to other. For a crate that is B, resting on ground that is A, the normal (0, 1)
        // becomes (0, -1).
        const Vec2 n = selfIsA ? FromB2(wm.normal) : -FromB2(wm.normal);
        // Only the first pointCount entries of the world manifold are filled in.
        for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i) out.push_back({FromB2(wm.points[i]), n});
    }
}

bool StillTouchable(const Collider* c) { return c && c->isActiveAndEnabled(); }

void ReportSide(const ContactPair& p, bool selfIsA, Phase phase, std::vector<Ref<Behaviour>>& receivers,
                Collision& col) {
    Collider* self = selfIsA ? p.a.Get() : p.b.Get();
    Collider* other = selfIsA ? p.b.Get() : p.a.Get();
    if (!self || !other) return;
    // A pair enters the Stay list if either side listens, so this side is checked by itself here.
    if (phase == Phase::Stay && !AnyHearsStay(self, p.trigger)) return;
    // An earlier callback may have switched a collider off, and then Enter and Stay are held back.
    // Exit still goes out, so behaviours can undo what they did on Enter.
    if (phase != Phase::Exit && (!StillTouchable(self) || !StillTouchable(other))) return;
    CollectReceivers(self, receivers);
    if (receivers.empty()) return;

    if (p.trigger) {
        for (const Ref<Behaviour>& r : receivers) {
            Behaviour* b = Live(r);
            // Looked up again for each receiver, because the one before may have destroyed the
            // other collider.
            Collider* o = selfIsA ? p.b.Get() : p.a.Get();
            if (!b || !o) continue;
            switch (phase) {
                case Phase::Enter: b->OnTriggerEnter(*o); break;
                case Phase::Stay: b->OnTriggerStay(*o); break;
                case Phase::Exit: b->OnTriggerExit(*o); break;
            }
        }
        return;
    }
    col.self = self;
    col.other = other;
    col.otherObject = other->gameObject();
    col.otherRigidbody = PhysicsInternal::AttachedOf(other);
    // Finding the points means walking the body's contact list, so it is put off until a behaviour
    // reads them. An Exit has none to offer.
    PhysicsInternal::ResetContacts(col, phase != Phase::Exit);
    // The stored value is b relative to a. If b comes at (-5, 0) towards a resting a, then a is
    // told (-5, 0) and b is told (5, 0).
    if (phase == Phase::Enter) col.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
    else col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* b = Live(r);
        // The other collider may have been destroyed by an earlier receiver.
        if (!b || !(selfIsA ? p.b.Get() : p.a.Get())) continue;
        switch (phase) {
            case Phase::Enter: b->OnCollisionEnter(col); break;
            case Phase::Stay: b->OnCollisionStay(col); break;
            case Phase::Exit: b->OnCollisionExit(col); break;
        }
    }
}

}  // namespace

void PhysicsInternal::GatherContactsOf(const Collision& c) {
    // Cleared before gathering, so the list is worked out once per report and later reads get the
    // same points.
    c.contactsPending_ = false;
    if (c.self && c.other) GatherContacts(c.self, c.other, c.contacts_);
}

const std::vector<ContactPoint>& Collision::Contacts() const {
    if (contactsPending_) PhysicsInternal::GatherContactsOf(*this);
    return contacts_;
}

Collision& Collision::operator=(const Collision& o) {
    if (this == &o) return *this;
    self = o.self;
    other = o.other;
    otherObject = o.otherObject;
    otherRigidbody = o.otherRigidbody;
    relativeVelocity = o.relativeVelocity;
    // Reading through Contacts() makes the source work out its points now. A copy kept after the
    // callback thus owns its points and does not depend on contacts that may be gone by then.
    contacts_ = o.Contacts();
    contactsPending_ = false;
    return *this;
}

void PhysicsInternal::Dispatch(PhysicsWorld& w) {
    auto& impl = *w.impl_;
    if (impl.pairs.empty() && impl.extraExits.empty()) return;
    // Snapshots: callbacks may end contacts (disabling colliders) or begin none
    // (Box2D only begins contacts inside a step), so the live map is left alone.
    auto& enters = impl.enters;
    auto& stays = impl.stays;
    auto& exits = impl.exits;
    enters.clear();
    stays.clear();
    exits.clear();
    // Starts with the exits of pairs that changed kind. The swap also hands the emptied list back,
    // so both keep their capacity.
    exits.swap(impl.extraExits);
    for (auto it = impl.pairs.begin(); it != impl.pairs.end();) {
        ContactPair& p = it->second;
        // One pair can go into several lists: if it began and still touches it may get Enter and
        // Stay, and if it began and ended since the last report it gets Enter and then Exit.
        if (p.entered) {
            enters.push_back(p);
            p.entered = false;
        }
        // Stay reports only for pairs where a behaviour listens on either side.
        if (p.touching > 0 && PairHearsStay(p)) stays.push_back(p);
        if (p.ended) {
            exits.push_back(p);
            // The copy in exits carries the report, so the entry can go. A later touch makes a new
            // pair with a count of 0.
            it = impl.pairs.erase(it);
        } else {
            ++it;
        }
    }
    auto& receivers = impl.receivers;
    // Each pair is told to both sides, the collider with the lower serial first, and the map's
    // order by serial makes the sequence of reports repeatable.
    auto report = [&](const std::vector<ContactPair>& list, Phase phase) {
        for (const ContactPair& p : list) {
            ReportSide(p, true, phase, receivers, impl.collision);
            ReportSide(p, false, phase, receivers, impl.collision);
        }
    };
    report(enters, Phase::Enter);
    report(stays, Phase::Stay);
    report(exits, Phase::Exit);
    // Lets go of the Refs but keeps the memory for the next step.
    enters.clear();
    stays.clear();
    exits.clear();
}

}  // namespace hy

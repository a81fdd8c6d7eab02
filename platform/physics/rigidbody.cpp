/*
 * Ties a Rigidbody component to one Box2D body. OnEnable builds the body from the serialized
 * fields when the object is in a scene, and OnDisable destroys it. While the body exists the
 * getters read it; otherwise they fall back to the fields or the transform, and DestroyBody copies
 * the velocities back so that the next body resumes with them. Mass takes two stages:
 * ApplyMassData measures the fixtures into a cache, then ApplyCachedMass lays the mass, centre and
 * constraint settings over it. Angles are degrees here and radians in Box2D.
 */
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_internal.h"

namespace hy {
namespace {

// Dynamic leaves the switch instead of returning, so a value outside the enumerators also ends up
// dynamic.
b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

const char* NameOf(BodyType t) {
    switch (t) {
        case BodyType::Static: return "static";
        case BodyType::Kinematic: return "kinematic";
        case BodyType::Dynamic: break;
    }
    return "dynamic";
}

float NonNegative(float v) { return Finite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

Rigidbody::Rigidbody() = default;

// DestroyBody leaves world_ set, so a component that was disabled earlier still unregisters here.
// The object's slot is cleared only if it points to this component, which leaves another
// Rigidbody's entry alone.
Rigidbody::~Rigidbody() {
    DestroyBody();
    if (world_) PhysicsInternal::Unregister(*world_, this);
    if (gameObject() && gameObject()->rigidbody() == this) gameObject()->SetRigidbodyInternal(nullptr);
}

// The body type travels as text and becomes the enum in CreateBody. The two velocities are the
// stored start values, not those of a live body.
void Rigidbody::Describe(Fields& f) {
    f.Field("bodyType", bodyTypeName_);
    f.Field("mass", mass_);
    f.Field("centerOfMass", centerOfMass_);
    f.Field("useAutoMass", useAutoMass_);
    f.Field("linearDrag", linearDrag);
    f.Field("angularDrag", angularDrag);
    f.Field("gravityScale", gravityScale);
    f.Field("bullet", bullet_);
    f.Field("constraints", constraints_);
    f.Field("velocity", initialVelocity_);
    f.Field("angularVelocity", initialAngularVelocity_);
}

// The first Rigidbody on an object takes the slot; a later one does not replace it.
void Rigidbody::OnCreate() {
    if (!gameObject()->rigidbody()) gameObject()->SetRigidbodyInternal(this);
}

void Rigidbody::OnEnable() {
    if (Scene* scene = gameObject()->scene()) CreateBody(scene->physics());
}

void Rigidbody::OnDisable() { DestroyBody(); }

void Rigidbody::CreateBody(PhysicsWorld& world) {
    if (body_) return;
    world_ = &world;
    PhysicsInternal::Register(world, this);
    if (!gameObject()->rigidbody()) gameObject()->SetRigidbodyInternal(this);

    if (bodyTypeName_ == "dynamic") bodyType_ = BodyType::Dynamic;
    else if (bodyTypeName_ == "static") bodyType_ = BodyType::Static;
    else if (bodyTypeName_ == "kinematic") bodyType_ = BodyType::Kinematic;
    else {
        Log::Warn(hy::Describe(*this) + ": bodyType '" + bodyTypeName_ +
                  "' is not one of dynamic, static, kinematic; using dynamic");
        bodyType_ = BodyType::Dynamic;
        // The text is corrected too, so the next enable does not warn again.
        bodyTypeName_ = "dynamic";
    }
    // Drops stray bits from loaded data.
    constraints_ &= static_cast<int32_t>(kFreezeAll);
    // An explicit mass brings the centerOfMass field with it, even at (0, 0). With automatic mass
    // the shapes' centre counts until SetCenterOfMass is called.
    if (!useAutoMass_) customCenter_ = true;

    const Transform& t = transform();
    Vec2 pos = t.Position().xy();
    float angle = t.Rotation() * kDegToRad;
    if (!Finite(pos)) pos = {};
    if (!Finite(angle)) angle = 0.0f;

    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = hy::ToB2(pos);
    def.angle = angle;
    // Static bodies start at rest. For the others, 90 degrees per second goes in as about 1.571
    // radians.
    if (bodyType_ != BodyType::Static) {
        if (Finite(initialVelocity_)) def.linearVelocity = hy::ToB2(initialVelocity_);
        if (Finite(initialAngularVelocity_) && !(constraints_ & kFreezeRotation))
            def.angularVelocity = initialAngularVelocity_ * kDegToRad;
    }
    def.linearDamping = NonNegative(linearDrag);
    def.angularDamping = NonNegative(angularDrag);
    def.gravityScale = Finite(gravityScale) ? gravityScale : 1.0f;
    def.bullet = bullet_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world().CreateBody(&def);
    lastParent_ = gameObject()->parent();
    frozenPosition_ = pos;
    // The new body has no fixtures at this point, so older measurements do not count; until
    // ApplyMassData runs again, MassChanged queues the work.
    shapeMassValid_ = false;
    PhysicsInternal::BodyCreated(world, this);
}

void Rigidbody::DestroyBody() {
    if (!body_) return;
    PhysicsWorld& world = *world_;
    // Joints first, so that no Joint component keeps a pointer Box2D frees.
    std::vector<Joint*> joints;
    // Gathered before any joint is told, so the edge list is not being walked while JointLostBody
    // runs.
    for (b2JointEdge* e = body_->GetJointList(); e; e = e->next)
        if (Joint* j = JointOf(e->joint)) joints.push_back(j);
    for (Joint* j : joints) PhysicsInternal::JointLostBody(world, j);
    // The fixtures go with the body; their colliders find a new body later.
    std::vector<Collider*> colliders;
    // Emptying the member first keeps the loop steady if a callback touches colliders_.
    colliders.swap(colliders_);
    for (Collider* c : colliders) PhysicsInternal::ColliderLostBody(world, c);

    // Read while the body still exists and stored in the fields' units, so disabling and enabling
    // again resumes the motion.
    initialVelocity_ = FromB2(body_->GetLinearVelocity());
    initialAngularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
    b2Body* doomed = body_;
    // Cleared before the destroy, so code reached while the contacts end sees no body and gets the
    // saved velocities.
    body_ = nullptr;
    WakeTouching(doomed);
    world.world().DestroyBody(doomed);  // ends its contacts (reported as exits)
    PhysicsInternal::BodyDestroyed(world, this);
}

void Rigidbody::OnTransformChanged() {
    if (!body_) return;
    // Tested before the pose, because a new parent can leave the world pose unchanged and would be
    // missed after the early return below.
    if (gameObject()->parent() != lastParent_) {
        lastParent_ = gameObject()->parent();
        PhysicsInternal::ImplOf(*world_).bodiesOrderDirty = true;
    }
    const Transform& t = transform();
    const Vec2 pos = t.Position().xy();
    const float degrees = t.Rotation();
    if (!Finite(pos) || !Finite(degrees)) return;
    const b2Vec2 bp = body_->GetPosition();
    const float ba = body_->GetAngle();
    // Compared in the units the sync wrote, so a pose written by the physics step
    // itself (or an unrelated notification such as a layer change) is no teleport.
    const bool samePos = bp.x == pos.x && bp.y == pos.y;
    const bool sameRot = ba * kRadToDeg == degrees;
    if (samePos && sameRot) return;
    WakeTouching(body_);
    // With an unchanged rotation the body's own radians go back in, since a trip through degrees
    // could shift the angle slightly.
    body_->SetTransform(hy::ToB2(pos), sameRot ? ba : degrees * kDegToRad);
    body_->SetAwake(true);
    frozenPosition_ = pos;
}

void Rigidbody::SetBodyType(BodyType t) {
    bodyType_ = t;
    bodyTypeName_ = NameOf(t);
    if (!body_ || body_->GetType() == ToB2(t)) return;
    body_->SetType(ToB2(t));  // Box2D resets the mass data and the body's contacts
    // SetType works the mass out from fixture densities alone, so the explicit mass, centre and
    // frozen rotation have to be laid on again.
    if (t == BodyType::Dynamic) MassChanged();
}

Vec2 Rigidbody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_; }

// Frozen axes are zeroed whether or not a body exists: with Y frozen, (3, 4) becomes (3, 0).
void Rigidbody::SetVelocity(Vec2 v) {
    if (!Finite(v)) return;
    if (constraints_ & kFreezePositionX) v.x = 0.0f;
    if (constraints_ & kFreezePositionY) v.y = 0.0f;
    if (body_) body_->SetLinearVelocity(hy::ToB2(v));
    else initialVelocity_ = v;
}

float Rigidbody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : initialAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond)) return;
    if (constraints_ & kFreezeRotation) degreesPerSecond = 0.0f;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else initialAngularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position().xy(); }

float Rigidbody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().Rotation(); }

// Pending work is applied first, so queued fixtures and mass changes count in the answer.
Vec2 Rigidbody::worldCenterOfMass() const {
    if (!body_) return transform().TransformPoint(centerOfMass_);
    if (world_) world_->ApplyPending();
    return FromB2(body_->GetWorldCenter());
}

Vec2 Rigidbody::GetPointVelocity(Vec2 worldPoint) const {
    if (!body_ || !Finite(worldPoint)) return velocity();
    return FromB2(body_->GetLinearVelocityFromWorldPoint(hy::ToB2(worldPoint)));
}

// Without a body a force is dropped, not stored for later. The last argument wakes a sleeping
// body; the other Add methods follow the same rules.
void Rigidbody::AddForce(Vec2 force) {
    if (body_ && Finite(force)) body_->ApplyForceToCenter(hy::ToB2(force), true);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (body_ && Finite(force) && Finite(worldPoint)) body_->ApplyForce(hy::ToB2(force), hy::ToB2(worldPoint), true);
}

void Rigidbody::AddTorque(float torque) {
    if (body_ && Finite(torque)) body_->ApplyTorque(torque, true);
}

// Changes the velocity at once, where a force waits for the next step: an impulse of 6 on 2 kg
// adds 3 units per second.
void Rigidbody::AddImpulse(Vec2 impulse) {
    if (body_ && Finite(impulse)) body_->ApplyLinearImpulseToCenter(hy::ToB2(impulse), true);
}

// Without a body, automatic mass is the last measured total. Box2D reports 0 for static and
// kinematic bodies.
float Rigidbody::mass() const {
    if (!body_) return useAutoMass_ ? shapeMass_ : mass_;
    if (world_) world_->ApplyPending();
    return body_->GetMass();
}

// A valid mass also switches automatic mass off; a rejected one changes nothing.
void Rigidbody::SetMass(float kg) {
    if (!Finite(kg) || kg <= 0.0f) {
        Log::Warn(hy::Describe(*this) + ": mass must be above 0");
        return;
    }
    mass_ = kg;
    useAutoMass_ = false;
    MassChanged();
}

Vec2 Rigidbody::centerOfMass() const {
    if (!body_) return centerOfMass_;
    if (world_) world_->ApplyPending();
    return BodyToLocal(FromB2(body_->GetLocalCenter()));
}

void Rigidbody::SetCenterOfMass(Vec2 local) {
    if (!Finite(local)) return;
    centerOfMass_ = local;
    customCenter_ = true;
    MassChanged();
}

// Box2D gives inertia about the body's origin, so the offset term is removed to get it about the
// centre of mass: 10 with 2 kg centred 1 unit away gives 8.
float Rigidbody::inertia() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return 0.0f;
    if (world_) world_->ApplyPending();
    const b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody::SetGravityScale(float g) {
    if (!Finite(g)) return;
    gravityScale = g;
    if (body_) {
        body_->SetGravityScale(g);
        // A sleeping body would not react to the new gravity until something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody::SetDrag(float linear, float angular) {
    linearDrag = NonNegative(linear);
    angularDrag = NonNegative(angular);
    if (body_) {
        body_->SetLinearDamping(linearDrag);
        body_->SetAngularDamping(angularDrag);
    }
}

void Rigidbody::SetConstraints(uint32_t c) {
    c &= kFreezeAll;
    const uint32_t old = constraints();
    if (c == old) return;
    constraints_ = static_cast<int32_t>(c);
    if (!body_) return;
    // The XOR keeps just the bits that changed. Rotation is frozen by taking the inertia away in
    // ApplyCachedMass, so switching it either way needs the mass data set again.
    if ((old ^ c) & kFreezeRotation) {
        if (c & kFreezeRotation) body_->SetAngularVelocity(0.0f);
        MassChanged();
    }
    if ((old ^ c) & (kFreezePositionX | kFreezePositionY)) {
        frozenPosition_ = FromB2(body_->GetPosition());
        b2Vec2 v = body_->GetLinearVelocity();
        if (c & kFreezePositionX) v.x = 0.0f;
        if (c & kFreezePositionY) v.y = 0.0f;
        body_->SetLinearVelocity(v);
        PhysicsInternal::UpdatePositionFreeze(*world_, this);
    }
}

// A component without a body counts as sleeping.
bool Rigidbody::IsSleeping() const { return !body_ || !body_->IsAwake(); }

void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Box2D bodies have no scale, so it is multiplied into the point: (1.5, 0) at scale 2 becomes (3,
// 0).
Vec2 Rigidbody::LocalToBody(Vec2 local) const {
    const Vec2 s = transform().LossyScale();
    return {local.x * s.x, local.y * s.y};
}

// Reverses LocalToBody; an axis with zero scale yields 0 instead of a division by zero.
Vec2 Rigidbody::BodyToLocal(Vec2 p) const {
    const Vec2 s = transform().LossyScale();
    return {s.x != 0.0f ? p.x / s.x : 0.0f, s.y != 0.0f ? p.y / s.y : 0.0f};
}

void Rigidbody::MassChanged() {
    if (!body_ || !world_) return;
    // Settings changes apply at once when the shapes are known; new shapes are
    // measured when the queued fixtures are built.
    if (shapeMassValid_ && !massQueued_) ApplyCachedMass();
    else PhysicsInternal::QueueMass(*world_, this);
}

void Rigidbody::ApplyMassData() {
    if (!body_) return;
    // Sum the fixtures ourselves (what b2Body::ResetMassData does), so the custom
    // centre and explicit mass can be laid over the shapes' values.
    float m = 0.0f, I = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    float outlineM = 0.0f, outlineI = 0.0f;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData unit;
        // Unit density measures the outline of every fixture, weightless ones included, about each
        // shape's own centre. ApplyCachedMass uses the result when the real densities add up to
        // nothing.
        f->GetShape()->ComputeMass(&unit, 1.0f);
        outlineM += unit.mass;
        outlineI += unit.I - unit.mass * b2Dot(unit.center, unit.center);
        if (f->GetDensity() == 0.0f) continue;
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
        center += md.mass * md.center;
        I += md.I;
    }
    // Turns the weighted sum into a centre and moves the inertia there from the body's origin.
    // With 1 kg at x = 0 and 3 kg at x = 4 the sum is 12 and the centre 3; the offsets contribute
    // 48, and 4 * 9 = 36 comes off, leaving 12.
    if (m > 0.0f) {
        center *= 1.0f / m;
        I -= m * b2Dot(center, center);
    } else {
        center.SetZero();
        I = 0.0f;
    }
    shapeMass_ = m;
    shapeCenter_ = FromB2(center);
    shapeInertia_ = I > 0.0f ? I : 0.0f;
    outlineInertiaPerMass_ = outlineM > 0.0f && outlineI > 0.0f ? outlineI / outlineM : 0.0f;
    shapeMassValid_ = true;
    ApplyCachedMass();
}

void Rigidbody::ApplyCachedMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    float mass = useAutoMass_ ? shapeMass_ : mass_;
    // An unusable mass falls back to the shapes' mass, then to 1.
    if (!Finite(mass) || mass <= 0.0f) mass = shapeMass_ > 0.0f ? shapeMass_ : 1.0f;
    // Inertia grows in step with mass: shapes of 2 kg with inertia 3, set to 4 kg, get ratio 2 and
    // inertia 6.
    const float ratio = shapeMass_ > 0.0f ? mass / shapeMass_ : 0.0f;
    float inertia = shapeInertia_ * ratio;
    // A body given its mass whose shapes weigh nothing (triggers) still turns; without
    // inertia Box2D would hold its angle, and so that of whatever it is welded to.
    if (shapeMass_ <= 0.0f && !useAutoMass_) inertia = mass * outlineInertiaPerMass_;
    if (constraints_ & kFreezeRotation) inertia = 0.0f;

    b2MassData md;
    md.mass = mass;
    // A custom centre is in local units and needs the scale; the shapes' centre is already in body
    // coordinates.
    md.center = hy::ToB2(customCenter_ ? LocalToBody(centerOfMass_) : shapeCenter_);
    if (!md.center.IsValid()) md.center.SetZero();
    const float shift = md.mass * b2Dot(md.center, md.center);
    // SetMassData expects inertia about the body's origin: 2 kg centred 3 units away shifts by 18,
    // so inertia 5 goes in as 23. Zero stays zero, which stops torques from turning the body. A
    // shift far larger than the inertia can swallow it in rounding, hence the nudge upwards below.
    md.I = inertia > 0.0f ? inertia + shift : 0.0f;
    // Box2D subtracts the shift again and asserts a positive remainder.
    while (md.I > 0.0f && !(md.I - shift > 0.0f)) md.I = std::nextafter(md.I, INFINITY);
    body_->SetMassData(&md);
    // Zero inertia blocks new spin but does not end the spin already there.
    if (constraints_ & kFreezeRotation) body_->SetAngularVelocity(0.0f);
}

}  // namespace hy

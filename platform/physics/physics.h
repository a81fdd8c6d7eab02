// Rigid bodies, colliders, joints and contacts over Box2D 2.4.
//
// Units at this API: metres, kilograms, seconds; angles in degrees, angular speeds in
// degrees per second (converted to radians at the Box2D boundary only). Torques are
// in N*m and are applied for one physics step (AddTorque is a force, not an impulse).
//
// When changes take effect:
//  - A Rigidbody's Box2D body exists from its OnEnable to its OnDisable, at the
//    object's world pose. Setting the transform of a body's object from code
//    teleports the body (and wakes it).
//  - Colliders become fixtures before the next physics step (or before a query that
//    needs them, such as mass() or WorldBounds()). A collider whose object moves
//    relative to its body is placed again on that body before the next step, without
//    ending its contacts.
//  - Joints are built before the next physics step (and joints added in contact
//    reports right after them), so their fields can be set right after AddComponent.
//    After that, change them through their setters, or call MarkDirty() to rebuild
//    the joint from its fields.
//  - Contacts are reported after the world step, when Box2D is unlocked: Enter for
//    pairs that began touching, then Stay for every touching pair (every step, also
//    while the bodies sleep), then Exit. Callbacks may destroy objects, disable
//    colliders, add and remove joints, set velocities and teleport bodies.
//
// Joint sign convention (as in Box2D, with the joint's own body first): a positive
// hinge or wheel motor speed turns the connected body counter-clockwise relative to
// the joint's body, that is the joint's body clockwise relative to the connected one;
// jointAngle, jointSpeed and the hinge limits are measured the same way. A positive
// slider speed moves the connected body along the slider axis relative to the joint's
// body.
//
// Game code never includes Box2D: only platform/physics does.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/object.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2Shape;
struct b2JointDef;
class b2World;

namespace hy {

class Collider;
class Joint;
class PhysicsWorld;
class PhysicsInternal;

enum class BodyType { Static, Kinematic, Dynamic };

/// Rigidbody constraint bits.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezeAll = 7,
};

/// A physics body on its object. Colliders on this object and on descendants without
/// their own Rigidbody become its fixtures. Scene fields: "bodyType" ("dynamic",
/// "static", "kinematic"), "mass", "centerOfMass" (local, used when "useAutoMass" is
/// false), "useAutoMass", "linearDrag", "angularDrag", "gravityScale", "bullet",
/// "constraints" (int bits), "velocity", "angularVelocity".
///
/// Mass: with "useAutoMass" (the default) the mass comes from the colliders' density
/// and area; otherwise it is "mass", and the rotational inertia of the shapes is
/// scaled to it. Triggers add no mass. "Local" positions (centre of mass) are in the
/// object's local space, so the object's scale applies.
class Rigidbody : public Component {
    HY_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;
    void Describe(Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType t);

    /// Linear velocity, m/s.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Angular velocity, degrees per second (counter-clockwise positive). While the
    /// rotation is frozen it stays 0.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// World position of the body origin and its rotation in degrees.
    Vec2 position() const;
    float rotation() const;
    /// World position of the centre of mass.
    Vec2 worldCenterOfMass() const;
    /// Velocity of the body at a world point, m/s.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    /// Force in N at the centre of mass, for this step.
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    /// Torque in N*m for this step.
    void AddTorque(float torque);
    void AddImpulse(Vec2 impulse);

    float mass() const;
    /// Sets an explicit mass (turns "useAutoMass" off); the centre of mass stays.
    void SetMass(float kg);
    bool useAutoMass() const { return useAutoMass_; }
    /// Centre of mass in the object's local space. Setting it keeps the mass and
    /// keeps the custom value across later collider changes and constraint changes.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    /// Rotational inertia about the centre of mass, kg*m^2 (0 while rotation is frozen).
    float inertia() const;

    /// Damping of linear and angular velocity (Box2D damping, 1/s) and the share of
    /// gravity the body feels. Written directly they take effect when the body is
    /// made; on a live body change them through SetDrag and SetGravityScale.
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    void SetGravityScale(float g);
    void SetDrag(float linear, float angular);

    uint32_t constraints() const { return static_cast<uint32_t>(constraints_); }
    /// kFreezeRotation keeps the custom centre of mass (the mass data is kept here,
    /// not in Box2D's fixed-rotation flag). Setting the same value again costs nothing.
    void SetConstraints(uint32_t c);

    bool IsSleeping() const;
    void WakeUp();

    // Physics layer -------------------------------------------------------------
    b2Body* body() const { return body_; }
    void CreateBody(PhysicsWorld& world);
    void DestroyBody();
    /// Recomputes the mass data from the fixtures and the settings above.
    void ApplyMassData();

private:
    friend class PhysicsInternal;
    friend class PhysicsWorld;
    friend class Collider;
    void ApplyCachedMass();
    void MassChanged();
    Vec2 LocalToBody(Vec2 local) const;
    Vec2 BodyToLocal(Vec2 body) const;

    BodyType bodyType_ = BodyType::Dynamic;
    std::string bodyTypeName_ = "dynamic";
    float mass_ = 1.0f;
    bool useAutoMass_ = true;
    Vec2 centerOfMass_{};
    bool customCenter_ = false;
    bool bullet_ = false;
    int32_t constraints_ = 0;
    Vec2 initialVelocity_{};
    float initialAngularVelocity_ = 0.0f;
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;

    // Mass of the shapes (about their centroid) and what was applied from it.
    bool shapeMassValid_ = false;
    float shapeMass_ = 0.0f;
    float shapeInertia_ = 0.0f;
    // Turning inertia per unit of mass of the shapes' outlines, densities aside: what a body
    // given its mass but no solid shape (triggers only) turns with.
    float outlineInertiaPerMass_ = 0.0f;
    Vec2 shapeCenter_{};
    bool massQueued_ = false;

    std::vector<Collider*> colliders_;   // fixtures on this body
    Rigidbody* parentBody_ = nullptr;    // nearest ancestor body, for transform sync
    GameObject* lastParent_ = nullptr;
    uint32_t syncStamp_ = 0;
    Vec2 frozenPosition_{};
    bool registered_ = false;
};

/// Base of the shapes. Scene fields: "isTrigger", "friction", "bounciness",
/// "density", "offset" (local). Set fields from code, then call MarkDirty().
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    bool isTrigger = false;
    float friction = 0.4f;    // Coulomb coefficient, 0 and up
    float bounciness = 0.0f;  // restitution, 0 (none) to 1 (elastic)
    float density = 1.0f;     // kg/m^2, for bodies with "useAutoMass"
    Vec2 offset{};            // metres, in the object's local space

    /// The body this collider is a fixture of (own or nearest ancestor's); nullptr
    /// for a collider without any Rigidbody above it (it sits on a static body).
    Rigidbody* attachedRigidbody() const;
    /// World-space bounding box of the collider, or false when it has no fixture.
    bool WorldBounds(Vec2& min, Vec2& max) const;
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Whether this collider touches the other now (a contact exists).
    bool IsTouching(const Collider& other) const;
    /// How deep the two shapes sink into each other where they touch (metres; 0 when
    /// they do not touch, or only rest on each other). Known after a physics step.
    float OverlapDepth(const Collider& other) const;

    // Physics layer -------------------------------------------------------------
    /// Maps a point of the collider object's local space into its body's space:
    /// x' = a x + b y + t.x, y' = c x + d y + t.y (the object's transforms down from
    /// the body's object, with that object's own scale; rotation of the body excluded).
    struct ShapeFrame {
        float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
        Vec2 t{};
        Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
        /// Largest stretch of the two axes (circles scale by it).
        float MaxScale() const;
        bool operator==(const ShapeFrame&) const = default;
    };
    /// Builds Box2D shapes in the attached body's space. Bad geometry is skipped
    /// with a warning.
    virtual void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const = 0;
    /// What is wrong with the geometry the fields and the object's transforms give
    /// (not a number, or beyond what Box2D can take), naming the field; "" when none.
    /// The scene loader refuses a scene with such a collider.
    bool HasGeometry() const override { return true; }
    std::string GeometryProblem() const override;
    virtual std::string ShapeProblem(const ShapeFrame& /*frame*/) const { return ""; }
    /// (Re)creates the fixtures now, on the nearest body or an implicit static body.
    void CreateFixtures(PhysicsWorld& world);
    void DestroyFixtures();
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// Settings changed (trigger flag, size...): rebuilt before the next step.
    void MarkDirty();
    /// Creation-ordered number, used to order contact reports deterministically.
    uint64_t serial() const { return serial_; }

protected:
    std::vector<b2Fixture*> fixtures_;
    Rigidbody* attached_ = nullptr;
    b2Body* implicitStatic_ = nullptr;  // a static body made for a collider without one
    PhysicsWorld* world_ = nullptr;

private:
    friend class PhysicsInternal;
    friend class PhysicsWorld;
    uint64_t serial_ = 0;
    ShapeFrame frame_{};
    uint16_t category_ = 0;
    uint16_t mask_ = 0;
    bool queued_ = false;
    bool needsRebuild_ = false;
    bool destroying_ = false;
    bool registered_ = false;
};

class BoxCollider : public Collider {
    HY_COMPONENT(BoxCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const override;
    std::string ShapeProblem(const ShapeFrame& frame) const override;
    Vec2 size{1.0f, 1.0f};
    float angle = 0.0f;  // degrees, relative to the object
};

class CircleCollider : public Collider {
    HY_COMPONENT(CircleCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const override;
    std::string ShapeProblem(const ShapeFrame& frame) const override;
    float radius = 0.5f;
};

/// A convex polygon (up to 8 points); other outlines are split into triangles.
class PolygonCollider : public Collider {
    HY_COMPONENT(PolygonCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const override;
    std::string ShapeProblem(const ShapeFrame& frame) const override;
    std::vector<Vec2> points;
};

/// Terrain: a chain of edges ("points", "loop", "twoSided"). An open chain is solid
/// from above: it collides with what lies on the side that faces up when walking
/// it from its right end to its left end, whatever order the points are given in,
/// and lets bodies through from below (they pop out on top). Loops, and chains
/// with "twoSided", collide from both sides.
class ChainCollider : public Collider {
    HY_COMPONENT(ChainCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, const ShapeFrame& frame) const override;
    std::string ShapeProblem(const ShapeFrame& frame) const override;
    std::vector<Vec2> points;
    bool loop = false;
    bool twoSided = false;
};

struct ContactPoint {
    Vec2 point;
    Vec2 normal;  // from this collider towards the other
};

/// A collision report, seen from the receiving collider.
struct Collision {
    Collider* self = nullptr;
    Collider* other = nullptr;
    GameObject* otherObject = nullptr;
    Rigidbody* otherRigidbody = nullptr;
    /// Velocity of the other body relative to this one, m/s: at first touch (before
    /// the impact is resolved) in Enter reports, current in Stay and Exit reports.
    Vec2 relativeVelocity{};

    /// Touching points of this report (empty in Exit reports). Worked out at the first
    /// call, since most receivers never read them; a copy keeps the points of the report
    /// it was made from.
    const std::vector<ContactPoint>& Contacts() const;
    /// For a collision made by hand (tests): adds a touching point.
    void AddContact(ContactPoint p) { contacts_.push_back(p); }

    Collision() = default;
    Collision(const Collision& o) { *this = o; }
    Collision& operator=(const Collision& o);

private:
    friend class PhysicsInternal;
    mutable std::vector<ContactPoint> contacts_;
    mutable bool contactsPending_ = false;  // a report whose points are not read yet
};

/// A motor as a whole value: read it, change the speed, write it back.
struct JointMotor {
    float motorSpeed = 0.0f;     // degrees/s (hinge, wheel) or m/s (slider)
    float maxMotorTorque = 0.0f; // N*m (hinge, wheel) or N (slider)
};

struct JointLimits {
    float min = 0.0f;  // degrees (hinge) or metres (slider)
    float max = 0.0f;
};

/// Base of the joints. The joint sits on the object with a Rigidbody and connects it
/// to "connectedBody" (none: the world). Anchors are local to each body's object;
/// without a connected body "connectedAnchor" is a world point. With
/// "autoConfigureConnectedAnchor" (the default) the connected anchor is computed when
/// the joint is built, from where "anchor" is in the world then. Joints can be added
/// and removed while the game runs; the Box2D joint is (re)built before the next step.
/// If the connected body goes away, the joint stays off until it has a body again.
/// Scene fields: "connectedBody", "anchor", "connectedAnchor",
/// "autoConfigureConnectedAnchor", "enableCollision".
class Joint : public Component {
public:
    ~Joint() override;
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Rigidbody> connectedBody;
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    /// The body the joint is on.
    Rigidbody* body() const;
    /// What is wrong with the anchors (or lengths) the fields and transforms give,
    /// naming the field; "" when none. The scene loader refuses such a joint.
    bool HasGeometry() const override { return true; }
    std::string GeometryProblem() const override;
    /// Reaction force in N at the last step.
    Vec2 reactionForce() const;

    // Physics layer -------------------------------------------------------------
    b2Joint* joint() const { return joint_; }
    /// Creates the Box2D joint between the prepared bodies and anchors.
    virtual void Build(PhysicsWorld& world) = 0;
    void DestroyJoint();
    /// Rebuilds the joint from its fields before the next step.
    void MarkDirty();
    bool dirty() const { return dirty_; }

protected:
    /// Creates the joint from a filled definition and keeps it (Build helpers).
    void Create(PhysicsWorld& world, b2JointDef& def);
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool dirty_ = true;
    // Prepared by the world before Build: bodies and anchors in each body's space.
    b2Body* bodyA_ = nullptr;
    b2Body* bodyB_ = nullptr;
    Vec2 localAnchorA_{};
    Vec2 localAnchorB_{};

private:
    friend class PhysicsInternal;
    friend class PhysicsWorld;
    bool everConnected_ = false;
    bool queued_ = false;
    bool waiting_ = false;
    bool registered_ = false;
};

/// A revolute joint. Scene fields also: "useMotor", "motorSpeed" (deg/s),
/// "maxMotorTorque", "useLimits", "lowerAngle", "upperAngle" (degrees).
class HingeJoint : public Joint {
    HY_COMPONENT(HingeJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    bool useMotor = false;
    bool useLimits = false;
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor m);
    void SetUseMotor(bool on);
    JointLimits limits() const { return limits_; }
    void SetLimits(JointLimits l);
    void SetUseLimits(bool on);
    /// Angle of the connected body relative to this body since the joint was built,
    /// degrees (see the sign convention at the top).
    float jointAngle() const;
    float jointSpeed() const;  // degrees/s

private:
    JointMotor motor_{};
    JointLimits limits_{};
};

/// A wheel on a suspension: "suspensionFrequency" (Hz; 0 or less: a rigid axle),
/// "suspensionDamping" (ratio), "suspensionAngle" (world degrees when built, the axis
/// along which the wheel moves, 90 = vertical), "useMotor", "motorSpeed" (deg/s),
/// "maxMotorTorque". The joint sits on the vehicle body and connects the wheel.
class WheelJoint : public Joint {
    HY_COMPONENT(WheelJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    bool useMotor = false;
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor m);
    void SetUseMotor(bool on);
    float suspensionFrequency = 4.0f;
    float suspensionDamping = 0.7f;
    float suspensionAngle = 90.0f;
    /// Spin of the wheel relative to the body, degrees/s.
    float jointSpeed() const;

private:
    JointMotor motor_{};
};

/// A prismatic joint along "angle" (degrees in the body's space). Scene fields also:
/// "useMotor", "motorSpeed" (m/s), "maxMotorForce" (N), "useLimits",
/// "lowerTranslation", "upperTranslation" (m).
class SliderJoint : public Joint {
    HY_COMPONENT(SliderJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    float angle = 0.0f;
    bool useMotor = false;
    bool useLimits = false;
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor m);
    void SetUseMotor(bool on);
    JointLimits limits() const { return limits_; }
    void SetLimits(JointLimits l);
    void SetUseLimits(bool on);
    float jointTranslation() const;  // metres
    float jointSpeed() const;        // m/s

private:
    JointMotor motor_{};
    JointLimits limits_{};
};

/// A rope (maxDistanceOnly: slack inside, taut at "distance") or a rod. With
/// "autoConfigureDistance" the distance is the anchors' distance when the joint is
/// built (at the first physics step, or right after the step in whose reports it was
/// added); `distance` holds that value from then on.
class DistanceJoint : public Joint {
    HY_COMPONENT(DistanceJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    std::string GeometryProblem() const override;
    float distance = 1.0f;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = true;
    /// Changes the length at once (winding a wire); turns autoConfigureDistance off.
    void SetDistance(float d);
};

/// A weld. "frequency" 0 is rigid; "dampingRatio".
class FixedJoint : public Joint {
    HY_COMPONENT(FixedJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
};

/// The scene's Box2D world: step, contact dispatch, queries.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step: rebuild dirty joints and fixtures, world step (8 velocity and 3
    /// position iterations), then Enter, Stay (every touching pair, every step) and
    /// Exit reports to behaviours on the colliders' objects and their bodies' objects.
    void Step(float dt);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    /// Colliders (non-trigger and trigger) overlapping a world point.
    std::vector<Collider*> OverlapPoint(Vec2 worldPoint) const;

    b2World& world() { return *world_; }
    /// Applies queued collider and mass changes now (Step does it itself).
    void ApplyPending();
    /// The static body that joints without a connected body attach to.
    b2Body* groundBody() const;
    /// Bookkeeping for components (physics layer only).
    void MarkDirty(Collider* c);
    void MarkDirty(Joint* j);
    void Forget(Collider* c);
    void Forget(Joint* j);

    struct Impl;

private:
    friend class PhysicsInternal;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Impl> impl_;
};

/// Static helpers over the active scene's world.
struct Physics {
    static Vec2 gravity();
};

}  // namespace hy

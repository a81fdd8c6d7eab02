// Rigid bodies, colliders, joints and contacts over Box2D 2.4.
//
// Units at this API: metres, kilograms, seconds; angles in degrees, angular speeds in
// degrees per second (converted to radians at the Box2D boundary only). Torques are
// in N*m and are applied for one physics step (AddTorque is a force, not an impulse).
//
// Game code never includes Box2D: only platform/physics does.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace hy {

class Collider;
class Joint;
class PhysicsWorld;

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
class Rigidbody : public Component {
    HY_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType t);

    /// Linear velocity, m/s.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Angular velocity, degrees per second (counter-clockwise positive).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// World position of the body origin and its rotation in degrees.
    Vec2 position() const;
    float rotation() const;
    /// World position of the centre of mass.
    Vec2 worldCenterOfMass() const;

    /// Force in N at the centre of mass, for this step.
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    /// Torque in N*m for this step.
    void AddTorque(float torque);
    void AddImpulse(Vec2 impulse);

    float mass() const;
    void SetMass(float kg);
    /// Centre of mass in the body's local space. Setting it keeps the mass and
    /// keeps the custom value across later collider changes.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    /// Rotational inertia about the centre of mass, kg*m^2.
    float inertia() const;

    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    void SetGravityScale(float g);
    void SetDrag(float linear, float angular);

    uint32_t constraints() const { return constraints_; }
    /// kFreezeRotation keeps the custom centre of mass (the mass data is kept here,
    /// not in Box2D's fixed-rotation flag).
    void SetConstraints(uint32_t c);

    bool IsSleeping() const;
    void WakeUp();

    // Physics layer -------------------------------------------------------------
    b2Body* body() const { return body_; }
    void CreateBody(PhysicsWorld& world);
    void DestroyBody();
    void ApplyMassData();

private:
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = true;
    Vec2 centerOfMass_{};
    bool customCenter_ = false;
    float savedInertia_ = 0.0f;
    bool bullet_ = false;
    uint32_t constraints_ = 0;
    Vec2 initialVelocity_{};
    float initialAngularVelocity_ = 0.0f;
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

/// Base of the shapes. Scene fields: "isTrigger", "friction", "bounciness",
/// "density", "offset" (local).
class Collider : public Component {
public:
    ~Collider() override;
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;
    Vec2 offset{};

    /// The body this collider is a fixture of (own or nearest ancestor's).
    Rigidbody* attachedRigidbody() const { return attached_; }
    /// World-space bounding box of the collider, or false when it has no fixture.
    bool WorldBounds(Vec2& min, Vec2& max) const;
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Whether this collider touches the other now (a contact exists).
    bool IsTouching(const Collider& other) const;

    // Physics layer -------------------------------------------------------------
    /// Builds Box2D shapes in the attached body's space.
    virtual void BuildShapes(std::vector<std::unique_ptr<class b2Shape>>& out, Vec2 scale,
                             float angleDeg, Vec2 offsetOnBody) const = 0;
    void CreateFixtures(PhysicsWorld& world);
    void DestroyFixtures();
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// Settings changed (trigger flag, size...): rebuilt before the next step.
    void MarkDirty();

protected:
    std::vector<b2Fixture*> fixtures_;
    Rigidbody* attached_ = nullptr;
    Rigidbody* implicitStatic_ = nullptr;  // a body made for a collider without one
    PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
    HY_COMPONENT(BoxCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vec2 scale, float angleDeg,
                     Vec2 offsetOnBody) const override;
    Vec2 size{1.0f, 1.0f};
    float angle = 0.0f;  // degrees, relative to the object
};

class CircleCollider : public Collider {
    HY_COMPONENT(CircleCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vec2 scale, float angleDeg,
                     Vec2 offsetOnBody) const override;
    float radius = 0.5f;
};

/// A convex polygon (up to 8 points); concave outlines are split into triangles.
class PolygonCollider : public Collider {
    HY_COMPONENT(PolygonCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vec2 scale, float angleDeg,
                     Vec2 offsetOnBody) const override;
    std::vector<Vec2> points;
};

/// Terrain: a two-sided chain of edges ("points", "loop").
class ChainCollider : public Collider {
    HY_COMPONENT(ChainCollider)
public:
    void Describe(Fields& f) override;
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vec2 scale, float angleDeg,
                     Vec2 offsetOnBody) const override;
    std::vector<Vec2> points;
    bool loop = false;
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
    std::vector<ContactPoint> contacts;
    /// Velocity of the other body relative to this one at first touch, m/s.
    Vec2 relativeVelocity{};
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
/// to "connectedBody" (none: the world). Anchors are local to each body. Joints can
/// be added and removed while the game runs; the Box2D joint is (re)built before the
/// next step. Scene fields: "connectedBody", "anchor", "connectedAnchor",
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
    /// Reaction force in N at the last step.
    Vec2 reactionForce() const;

    // Physics layer -------------------------------------------------------------
    b2Joint* joint() const { return joint_; }
    virtual void Build(PhysicsWorld& world) = 0;
    void DestroyJoint();
    void MarkDirty();
    bool dirty() const { return dirty_; }

protected:
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool dirty_ = true;
};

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
    /// Angle of the body relative to the connected body since creation, degrees.
    float jointAngle() const;
    float jointSpeed() const;  // degrees/s

private:
    JointMotor motor_{};
    JointLimits limits_{};
    float referenceAngle_ = 0.0f;
};

/// A wheel on a suspension: "suspensionFrequency" (Hz), "suspensionDamping",
/// "suspensionAngle" (degrees, the axis along which the wheel moves, 90 = vertical).
class WheelJoint : public Joint {
    HY_COMPONENT(WheelJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    bool useMotor = false;
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor m);
    float suspensionFrequency = 4.0f;
    float suspensionDamping = 0.7f;
    float suspensionAngle = 90.0f;

private:
    JointMotor motor_{};
};

/// A prismatic joint along "angle" (degrees in the body's space).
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

/// A rope (maxDistanceOnly: slack inside, taut at "distance") or a rod.
class DistanceJoint : public Joint {
    HY_COMPONENT(DistanceJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    float distance = 1.0f;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = true;
    void SetDistance(float d);
};

/// A weld. "frequency" 0 is rigid.
class FixedJoint : public Joint {
    HY_COMPONENT(FixedJoint)
public:
    void Describe(Fields& f) override;
    void Build(PhysicsWorld& world) override;
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
};

/// Named layers (at most 16) and the collision matrix, from data/settings.json.
class Layers {
public:
    /// Index of a layer name, or -1.
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int index);
    /// Defines layer names in index order (0 is "Default").
    static void Define(const std::vector<std::string>& names);
    static void SetCollides(int a, int b, bool collide);
    static bool Collides(int a, int b);
    static void Reset();
};

/// The scene's Box2D world: step, contact dispatch, queries.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    /// One fixed step: rebuild dirty joints and fixtures, world step (8 velocity and 3
    /// position iterations), then Enter, Stay (every touching pair, every step) and
    /// Exit reports to behaviours on the colliders' objects and their bodies' objects.
    void Step(float dt);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    /// Colliders (non-trigger and trigger) overlapping a world point.
    std::vector<Collider*> OverlapPoint(Vec2 worldPoint) const;

    b2World& world() { return *world_; }
    /// Bookkeeping for components (physics layer only).
    void MarkDirty(Collider* c);
    void MarkDirty(Joint* j);
    void Forget(Collider* c);
    void Forget(Joint* j);

    struct Impl;

private:
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Impl> impl_;
};

/// Static helpers over the active scene's world.
struct Physics {
    static Vec2 gravity();
};

}  // namespace hy

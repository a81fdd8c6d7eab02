// Bodies: teleports, mass and centre of mass under rotation freeze, scale, units,
// colliders following their objects, terrain chains.
#include "tests/physics/physics_fixture.h"

#include <box2d/box2d.h>

namespace physics_test {
namespace {

// Runs small scenes through the physics step and checks what Rigidbody, the colliders and the
// transforms report. The tests add objects and components and fill in shape data such as size,
// points and isTrigger first, then call Start(). Velocity, mass, constraints and torque are set
// after Start(), on the running body. Some checks come straight after a call, so the change has to
// be visible at once; others need Step() to carry it through the simulation.
TEST_F(PhysicsTest, BodyTeleportedFromCodeMovesAndWakes) {
    Ground();
    hy::GameObject* crate = Crate({0.0f, 0.5f});
    Start();
    Step(100);
    hy::Rigidbody* rb = crate->rigidbody();
    // The crate has to be asleep here, or the later check that the teleport wakes it would prove
    // nothing.
    ASSERT_TRUE(rb->IsSleeping());

    crate->transform().SetPosition(hy::Vec2{5.0f, 3.0f});
    crate->transform().SetRotation(30.0f);
    // Read before any step: the transform's new pose must already show through the body. Box2D
    // keeps angles in radians, so the rotation gets a tolerance.
    EXPECT_EQ(rb->position(), (hy::Vec2{5.0f, 3.0f}));
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-4f);
    EXPECT_FALSE(rb->IsSleeping());
    Step(10);
    EXPECT_LT(crate->transform().Position().y, 3.0f) << "falls from where it was put";
    EXPECT_NEAR(crate->transform().Position().x, 5.0f, 0.01f);
}

TEST_F(PhysicsTest, FreezingRotationKeepsTheCustomCentreOfMass) {
    world().SetGravity({0.0f, 0.0f});
    hy::GameObject* body = Crate({0.0f, 0.0f}, {2.0f, 1.0f});
    Start();
    hy::Rigidbody* rb = body->rigidbody();
    rb->SetCenterOfMass({0.5f, -0.25f});
    // Both values are kept to compare exactly after the freeze and the unfreeze.
    const float mass = rb->mass();
    const float inertia = rb->inertia();
    EXPECT_NEAR(mass, 2.0f, 1e-5f);
    EXPECT_GT(inertia, 0.0f);

    rb->SetConstraints(hy::kFreezeRotation);
    EXPECT_EQ(rb->centerOfMass(), (hy::Vec2{0.5f, -0.25f}));
    EXPECT_EQ(rb->mass(), mass);
    // Only the inertia drops to zero; mass and centre are those from before the freeze.
    EXPECT_EQ(rb->inertia(), 0.0f);
    rb->SetAngularVelocity(90.0f);
    for (int i = 0; i < 10; ++i) {
        rb->AddTorque(100.0f);
        // On the first step the push acts at x = 1, which is 0.5 to the right of the centre of
        // mass, so a free body would get 0.5 * 10 = 5 of torque.
        rb->AddForceAtPosition({0.0f, 10.0f}, {1.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(rb->rotation(), 0.0f) << "neither torque nor an off-centre push turns it";
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
    // The inertia reads 0 by now. If this call saved that over the first value, the unfreeze below
    // could not restore the old one.
    rb->SetConstraints(hy::kFreezeRotation);  // again: nothing changes

    rb->SetConstraints(hy::kConstraintsNone);
    EXPECT_EQ(rb->centerOfMass(), (hy::Vec2{0.5f, -0.25f}));
    EXPECT_EQ(rb->inertia(), inertia) << "the saved inertia comes back exactly";
    rb->AddTorque(100.0f);
    Step();
    EXPECT_GT(rb->angularVelocity(), 0.0f);

    // A collider added later keeps the custom centre and adds its mass.
    hy::GameObject* extra = scene->CreateObject("extra", body);
    // Worked out from the shapes, the centre would move to x = (2 * 0 + 1 * 3) / 3 = 1, so a lost
    // custom centre would show.
    extra->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    extra->AddComponent<hy::BoxCollider>();
    // Start() has already run, so the new object is awakened by hand before the mass is read.
    scene->Awake(extra);
    EXPECT_EQ(rb->centerOfMass(), (hy::Vec2{0.5f, -0.25f}));
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, ExplicitMassScalesInertiaAndTriggersAddNoMass) {
    hy::GameObject* body = Crate({0.0f, 0.0f}, {2.0f, 1.0f});
    auto* area = body->AddComponent<hy::BoxCollider>();
    area->isTrigger = true;
    area->size = {10.0f, 10.0f};
    Start();
    hy::Rigidbody* rb = body->rigidbody();
    // Counted as solid, the 10 x 10 trigger would bring the mass to 102.
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-5f) << "density 1 over 2 m^2; the trigger weighs nothing";
    const float autoInertia = rb->inertia();
    rb->SetMass(8.0f);
    EXPECT_FALSE(rb->useAutoMass());
    EXPECT_EQ(rb->mass(), 8.0f);
    // The shape is unchanged, so inertia grows in step with mass: 8 / 2 = 4 times.
    EXPECT_NEAR(rb->inertia(), autoInertia * 4.0f, 1e-4f);
}

// An outline that rides on a truck: a body of triggers only, given its mass. It must turn
// (else, welded to the truck, it would hold the truck's angle where the scene put it).
TEST_F(PhysicsTest, ABodyOfTriggersGivenItsMassTurnsWithTheInertiaOfItsOutline) {
    world().SetGravity({0.0f, 0.0f});
    hy::GameObject* outline = scene->CreateObject("outline");
    auto* rb = outline->AddComponent<hy::Rigidbody>();
    rb->angularDrag = 0.0f;
    auto* box = outline->AddComponent<hy::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.4f, 1.1f};
    Start();
    rb->SetMass(0.2f);
    EXPECT_EQ(rb->mass(), 0.2f);
    // A solid box's inertia about its centre, m * (w^2 + h^2) / 12: 0.2 * (5.76 + 1.21) / 12,
    // about 0.116.
    EXPECT_NEAR(rb->inertia(), 0.2f * (2.4f * 2.4f + 1.1f * 1.1f) / 12.0f, 1e-5f);
    rb->AddTorque(1.0f);
    Step();
    EXPECT_GT(rb->angularVelocity(), 0.0f);
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecond) {
    world().SetGravity({0.0f, 0.0f});
    hy::GameObject* wheel = scene->CreateObject("wheel");
    auto* rb = wheel->AddComponent<hy::Rigidbody>();
    // Any drag would slow the wheel, and it would end the second short of 90 degrees.
    rb->angularDrag = 0.0f;
    wheel->AddComponent<hy::CircleCollider>();
    Start();
    rb->SetAngularVelocity(90.0f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-4f);
    Step(50);  // one second
    EXPECT_NEAR(wheel->transform().Rotation(), 90.0f, 0.01f);
}

// One row of the scale table. The extent is the collider's default size times the scale without
// its sign; a circle stays round, so a scale of {1, 2} doubles it on both axes.
struct ScaleCase {
    const char* name;
    hy::Vec2 scale;
    bool circle;
    hy::Vec2 extent;  // expected world size of the bounds
};

TEST_F(PhysicsTest, ScaleAppliesToShapes) {
    const ScaleCase cases[] = {
        {"box stretched", {2.0f, 3.0f}, false, {2.0f, 3.0f}},
        {"box mirrored", {-1.0f, 1.0f}, false, {1.0f, 1.0f}},
        {"circle takes the larger axis", {1.0f, 2.0f}, true, {2.0f, 2.0f}},
    };
    std::vector<hy::Collider*> colliders;
    float x = 0.0f;
    for (const ScaleCase& c : cases) {
        hy::GameObject* root = scene->CreateObject(c.name);
        root->transform().SetPosition(hy::Vec2{x, 0.0f});
        root->transform().SetLocalScale(c.scale);
        // Static bodies stay where they are put, so no fall or push disturbs the bounds.
        root->AddComponent<hy::Rigidbody>()->SetBodyType(hy::BodyType::Static);
        if (c.circle) colliders.push_back(root->AddComponent<hy::CircleCollider>());
        else colliders.push_back(root->AddComponent<hy::BoxCollider>());
        x += 10.0f;
    }
    Start();
    // Colliders were added in table order, so index i names the same row in both.
    for (size_t i = 0; i < colliders.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        hy::Vec2 lo, hi;
        ASSERT_TRUE(colliders[i]->WorldBounds(lo, hi));
        EXPECT_NEAR(hi.x - lo.x, cases[i].extent.x, 0.03f);
        EXPECT_NEAR(hi.y - lo.y, cases[i].extent.y, 0.03f);
    }
}

TEST_F(PhysicsTest, ChildColliderMovedRelativeToItsBodyIsPlacedAgain) {
    world().SetGravity({0.0f, 0.0f});
    hy::GameObject* body = Crate({0.0f, 0.0f});
    hy::GameObject* arm = scene->CreateObject("arm", body);
    arm->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* armBox = arm->AddComponent<hy::BoxCollider>();
    Start();
    Step();
    // The arm has no Rigidbody of its own, so its collider belongs to the parent's body.
    EXPECT_EQ(armBox->attachedRigidbody(), body->rigidbody());
    EXPECT_EQ(armBox->fixtures().front()->GetBody(), body->rigidbody()->body());
    EXPECT_TRUE(armBox->OverlapPoint({2.0f, 0.0f}));

    arm->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    arm->transform().SetLocalRotation(90.0f);
    Step();
    EXPECT_FALSE(armBox->OverlapPoint({2.0f, 0.0f}));
    EXPECT_TRUE(armBox->OverlapPoint({0.0f, 3.0f}));
    std::vector<hy::Collider*> hits = world().OverlapPoint({0.0f, 3.0f});
    // Exactly one hit: the move must not leave a second fixture of the arm at the new place.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], armBox);
    // The centre of mass moved with the arm: halfway between the two boxes.
    EXPECT_NEAR(body->rigidbody()->centerOfMass().y, 1.5f, 1e-4f);

    // Moving only the body does not rebuild anything: it teleports.
    b2Fixture* before = armBox->fixtures().front();
    body->transform().SetPosition(hy::Vec2{10.0f, 0.0f});
    Step();
    // The same pointer means the fixture was kept, not destroyed and made again.
    EXPECT_EQ(armBox->fixtures().front(), before);
    EXPECT_TRUE(armBox->OverlapPoint({10.0f, 3.0f}));
}

TEST_F(PhysicsTest, TerrainChainIsSolidFromAboveWhicheverWayItIsGiven) {
    const std::vector<hy::Vec2> leftToRight = {{-20.0f, 0.0f}, {0.0f, 0.0f}, {3.0f, 0.0f}, {20.0f, 0.0f}};
    // The same points in reverse, so the solid side may not depend on the order they are listed
    // in.
    const std::vector<hy::Vec2> rightToLeft(leftToRight.rbegin(), leftToRight.rend());
    hy::GameObject* a = scene->CreateObject("terrain-a");
    a->AddComponent<hy::ChainCollider>()->points = leftToRight;
    hy::GameObject* b = scene->CreateObject("terrain-b");
    b->transform().SetPosition(hy::Vec2{0.0f, -10.0f});
    b->AddComponent<hy::ChainCollider>()->points = rightToLeft;
    hy::GameObject* onA = Crate({-2.0f, 2.0f});
    hy::GameObject* onB = Crate({-2.0f, -8.0f});
    // A chain with points too close together still builds (they are merged).
    hy::GameObject* c = scene->CreateObject("terrain-c");
    c->transform().SetPosition(hy::Vec2{0.0f, -20.0f});
    c->AddComponent<hy::ChainCollider>()->points = {{-5.0f, 0.0f}, {-5.0f, 0.0001f}, {5.0f, 0.0f}};
    hy::GameObject* onC = Crate({0.0f, -18.0f});
    Start();
    Step(100);
    EXPECT_NEAR(onA->transform().Position().y, 0.5f, 0.05f);
    // Half a crate above the chain: -10 + 0.5.
    EXPECT_NEAR(onB->transform().Position().y, -9.5f, 0.05f);
    EXPECT_NEAR(onC->transform().Position().y, -19.5f, 0.05f);
}

TEST_F(PhysicsTest, BadShapesAndSettingsDoNotCrash) {
    hy::GameObject* o = scene->CreateObject("bad");
    auto* rb = o->AddComponent<hy::Rigidbody>();
    o->AddComponent<hy::BoxCollider>()->size = {0.0f, 1.0f};
    o->AddComponent<hy::CircleCollider>()->radius = -1.0f;
    // Three points on one line enclose no area.
    o->AddComponent<hy::PolygonCollider>()->points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    o->AddComponent<hy::ChainCollider>()->points = {{0.0f, 0.0f}};
    // A concave outline is split into pieces.
    auto* concave = o->AddComponent<hy::PolygonCollider>();
    concave->points = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};
    auto* hinge = o->AddComponent<hy::HingeJoint>();
    hinge->connectedBody = rb;  // to itself
    Start();
    // A NaN or infinity that got into the body would spread to its position, which the last check
    // would catch.
    rb->SetVelocity({NAN, 1.0f});
    rb->AddTorque(INFINITY);
    rb->SetMass(-3.0f);
    Step(5);
    EXPECT_EQ(hinge->joint(), nullptr);
    // Eight corners cut into 8 - 2 = 6 triangles, one fixture each.
    EXPECT_EQ(concave->fixtures().size(), 6u);
    // Given in the object's own space, since the body may have moved. This point is in the left
    // leg of the U; the next lies in the gap between the legs, which a convex hull would fill.
    EXPECT_TRUE(concave->OverlapPoint(o->transform().TransformPoint({0.5f, 3.5f})));
    EXPECT_FALSE(concave->OverlapPoint(o->transform().TransformPoint({2.0f, 3.0f})));
    EXPECT_TRUE(std::isfinite(o->transform().Position().y));
}

}  // namespace
}  // namespace physics_test

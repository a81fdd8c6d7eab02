// Contact reports: triggers while asleep, collision data, receivers, callbacks that
// change the world, layers.
#include "tests/physics/physics_fixture.h"

#include <box2d/box2d.h>

namespace physics_test {
namespace {

TEST_F(PhysicsTest, TriggerStaysEveryStepWhileStillAndAsleepThenExitsOnce) {
    Ground();
    hy::GameObject* zone = TriggerZone({0.0f, 2.0f}, {4.0f, 4.0f});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    hy::GameObject* crate = Crate({0.0f, 0.5f});
    auto* crateLog = crate->AddComponent<ContactLog>();
    Start();

    Step(1);
    ASSERT_EQ(zoneLog->triggerEnter, 1);
    Step(99);
    EXPECT_TRUE(crate->rigidbody()->IsSleeping()) << "the crate rests long enough to sleep";
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(zoneLog->triggerStay, 100) << "stay on every step, also while the crate sleeps";
    EXPECT_EQ(crateLog->triggerStay, 100) << "the other side of a trigger pair hears it too";
    EXPECT_EQ(crateLog->collisionEnter, 1) << "the crate lands on the ground (a collision, not a trigger)";
    EXPECT_EQ(zoneLog->collisionEnter + zoneLog->collisionStay, 0);

    crate->transform().SetPosition(hy::Vec2{10.0f, 0.5f});
    Step(5);
    EXPECT_EQ(zoneLog->triggerExit, 1);
    EXPECT_EQ(crateLog->triggerExit, 1);
    EXPECT_EQ(zoneLog->triggerStay, 100) << "no stay once it has left";
    EXPECT_EQ(zoneLog->triggerEnter, 1);
}

/// Hears only the beginning of contacts: its Stay reports are the empty defaults.
class EnterOnly : public hy::Behaviour {
    HY_COMPONENT(EnterOnly)
public:
    int enters = 0;
    void OnTriggerEnter(hy::Collider&) override { ++enters; }
    void OnCollisionEnter(const hy::Collision&) override { ++enters; }
};

TEST_F(PhysicsTest, StaysSkipBehavioursThatDoNotListenButReachEveryListenerAtOnce) {
    Ground();
    hy::GameObject* zone = TriggerZone({0.0f, 2.0f}, {4.0f, 4.0f});
    auto* zoneQuiet = zone->AddComponent<EnterOnly>();
    hy::GameObject* crate = Crate({0.0f, 0.5f});
    auto* crateQuiet = crate->AddComponent<EnterOnly>();
    Start();
    Step(20);
    EXPECT_EQ(zoneQuiet->enters, 1);
    EXPECT_EQ(crateQuiet->enters, 2) << "the zone and the ground";

    // A listener that comes later, beside the quiet one, hears every following step.
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    scene->RunPendingStarts();
    Step(10);
    EXPECT_EQ(zoneLog->triggerStay, 10);
    EXPECT_EQ(crateLog->triggerStay, 10);
    EXPECT_EQ(crateLog->collisionStay, 10) << "resting on the ground";
    EXPECT_EQ(zoneLog->triggerEnter + crateLog->triggerEnter, 0) << "the pairs began before they came";

    // Switched off, it hears nothing; on again, it hears them again.
    zoneLog->SetEnabled(false);
    Step(5);
    EXPECT_EQ(zoneLog->triggerStay, 10);
    zoneLog->SetEnabled(true);
    Step(5);
    EXPECT_EQ(zoneLog->triggerStay, 15);
}

TEST_F(PhysicsTest, CollisionReachesColliderAndBodyObjectsWithImpactData) {
    Ground();
    // Body on the root, its collider on a child: both objects hear the landing.
    hy::GameObject* root = scene->CreateObject("crate");
    root->transform().SetPosition(hy::Vec2{0.0f, 3.0f});
    root->AddComponent<hy::Rigidbody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    auto* disabledLog = root->AddComponent<ContactLog>();
    disabledLog->SetEnabled(false);
    hy::GameObject* shell = scene->CreateObject("shell", root);
    shell->AddComponent<hy::BoxCollider>();
    auto* shellLog = shell->AddComponent<ContactLog>();
    Start();

    hy::Vec2 lastVelocity;
    for (int i = 0; i < 100 && rootLog->collisionEnter == 0; ++i) {
        lastVelocity = root->rigidbody()->velocity();
        Step();
    }
    ASSERT_EQ(rootLog->collisionEnter, 1);
    ASSERT_EQ(shellLog->collisionEnter, 1);
    EXPECT_EQ(disabledLog->collisionEnter, 0);

    const hy::Collision& c = rootLog->enters.front();
    EXPECT_EQ(c.self, shell->GetComponent<hy::Collider>());
    EXPECT_EQ(c.otherObject->name(), "ground");
    EXPECT_EQ(c.otherRigidbody, nullptr) << "the ground has no Rigidbody";
    // Seen from the crate, the ground comes up at the speed of the fall.
    EXPECT_NEAR(c.relativeVelocity.y, -lastVelocity.y, 0.3f);
    EXPECT_GT(c.relativeVelocity.y, 6.0f);
    ASSERT_FALSE(c.Contacts().empty());
    for (const hy::ContactPoint& p : c.Contacts()) {
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f) << "normal from the receiver towards the other";
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
    }
    Step(10);
    EXPECT_EQ(rootLog->collisionStay, shellLog->collisionStay);
    EXPECT_GE(rootLog->collisionStay, 10);
}

TEST_F(PhysicsTest, CallbacksRemoveAndAddJointsAfterTheStep) {
    // A crate hangs on a rod from the world; a second crate falls onto it. In the
    // enter callback the rod is removed, the falling crate is hooked to the hanging
    // one by a new joint, and the falling crate's object is queued for destruction.
    hy::GameObject* hanging = Crate({0.0f, 2.0f}, {1.0f, 1.0f}, "hanging");
    auto* rod = hanging->AddComponent<hy::DistanceJoint>();
    rod->connectedAnchor = {0.0f, 5.0f};
    rod->autoConfigureConnectedAnchor = false;
    rod->maxDistanceOnly = false;
    auto* log = hanging->AddComponent<ContactLog>();
    hy::GameObject* falling = Crate({0.0f, 4.0f}, {1.0f, 1.0f}, "falling");
    Start();

    bool ran = false;
    hy::HingeJoint* added = nullptr;
    log->onCollisionEnter = [&](const hy::Collision& c) {
        if (ran || c.otherObject != falling) return;
        ran = true;
        EXPECT_FALSE(world().world().IsLocked()) << "reports come after the world step";
        EXPECT_NE(rod->joint(), nullptr) << "the step ran with the rod";
        rod->SetEnabled(false);
        EXPECT_EQ(rod->joint(), nullptr);
        added = falling->AddComponent<hy::HingeJoint>();
        added->connectedBody = hanging->rigidbody();
        EXPECT_EQ(added->joint(), nullptr) << "built before the next step, after its fields are set";
        scene->Destroy(falling);
        c.other->SetEnabled(false);  // and a collider switched off mid-report
    };
    for (int i = 0; i < 100 && !ran; ++i) Step();
    ASSERT_TRUE(ran);
    const float yAtRemoval = hanging->transform().Position().y;
    Step();
    ASSERT_NE(added->joint(), nullptr);
    EXPECT_EQ(added->joint()->GetBodyB(), hanging->rigidbody()->body());
    Step(20);
    EXPECT_LT(hanging->transform().Position().y, yAtRemoval - 0.3f) << "without the rod it falls";
    scene->FlushDestroyed();  // the new joint's body goes: the joint goes with it
    Step(20);
    EXPECT_LT(hanging->transform().Position().y, yAtRemoval - 1.0f);
}

TEST_F(PhysicsTest, CollisionMatrixKeepsLayersApart) {
    hy::Layers::Define({"Default", "Item", "Ghost"});
    const int item = hy::Layers::IndexOf("Item"), ghost = hy::Layers::IndexOf("Ghost");
    ASSERT_EQ(item, 1);
    ASSERT_EQ(ghost, 2);
    hy::Layers::SetCollides(ghost, 0, false);
    EXPECT_FALSE(hy::Layers::Collides(0, ghost));
    EXPECT_TRUE(hy::Layers::Collides(item, 0));
    EXPECT_EQ(hy::Layers::NameOf(ghost), "Ghost");
    EXPECT_EQ(hy::Layers::IndexOf("Nothing"), -1);

    Ground();
    hy::GameObject* kept = Crate({-3.0f, 0.5f});
    kept->SetLayer(item);
    hy::GameObject* ghostCrate = Crate({3.0f, 0.5f});
    ghostCrate->SetLayer(ghost);
    hy::GameObject* later = Crate({0.0f, 0.5f});
    later->SetLayer(item);
    Start();
    Step(50);
    EXPECT_NEAR(kept->transform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(ghostCrate->transform().Position().y, -2.0f) << "falls through the ground";
    EXPECT_NEAR(later->transform().Position().y, 0.5f, 0.05f);
    // A layer change refilters the fixtures of the object.
    later->SetLayer(ghost);
    Step(50);
    EXPECT_LT(later->transform().Position().y, -2.0f);
}

TEST_F(PhysicsTest, ChildTriggerFollowingItsObjectKeepsItsContacts) {
    // The forklift's case: a trigger on a child of the vehicle body moves each frame
    // relative to the body; an item inside must not see it leave and come back.
    Ground();
    hy::GameObject* vehicle = Crate({0.0f, 0.5f}, {3.0f, 1.0f}, "vehicle");
    hy::GameObject* fork = scene->CreateObject("fork", vehicle);
    fork->transform().SetLocalPosition({2.5f, 0.1f, 0.0f});
    auto* area = fork->AddComponent<hy::BoxCollider>();
    area->isTrigger = true;
    area->size = {1.0f, 1.0f};
    auto* forkLog = fork->AddComponent<ContactLog>();
    hy::GameObject* item = Crate({2.5f, 0.25f}, {0.5f, 0.5f}, "item");
    // Items carry small trigger markers; a trigger sees other triggers too.
    hy::GameObject* corner = scene->CreateObject("corner", item);
    corner->transform().SetLocalPosition({0.1f, 0.1f, 0.0f});
    auto* marker = corner->AddComponent<hy::BoxCollider>();
    marker->isTrigger = true;
    marker->size = {0.1f, 0.1f};
    int markerStays = 0;
    forkLog->onTriggerStay = [&](hy::Collider& other) { markerStays += &other == marker; };
    Start();
    Step(10);
    ASSERT_EQ(forkLog->triggerEnter, 2) << "the item and its marker";
    EXPECT_EQ(markerStays, 10);

    hy::Vec2 lo0, hi0;
    ASSERT_TRUE(area->WorldBounds(lo0, hi0));
    for (int i = 1; i <= 20; ++i) {
        fork->transform().SetLocalPosition({2.5f + 0.01f * static_cast<float>(i), 0.1f, 0.0f});
        Step();
    }
    hy::Vec2 lo, hi;
    ASSERT_TRUE(area->WorldBounds(lo, hi));
    EXPECT_NEAR(lo.x - lo0.x, 0.2f, 0.02f) << "the shape moved with its object";
    EXPECT_EQ(forkLog->triggerEnter, 2);
    EXPECT_EQ(forkLog->triggerExit, 0) << "moving in place is no exit";
    EXPECT_EQ(forkLog->triggerStay, 60);
    EXPECT_TRUE(area->IsTouching(*item->GetComponent<hy::Collider>()));

    fork->transform().SetLocalPosition({2.5f, 4.0f, 0.0f});
    Step(2);
    EXPECT_EQ(forkLog->triggerExit, 2);
    EXPECT_FALSE(area->IsTouching(*item->GetComponent<hy::Collider>()));
}

TEST_F(PhysicsTest, DisablingAColliderReportsItsExitAndDropsWhatSleptOnIt) {
    Ground();
    hy::GameObject* crate = Crate({0.0f, 0.5f});
    hy::GameObject* top = Crate({0.0f, 1.5f}, {1.0f, 1.0f}, "top");
    auto* log = crate->AddComponent<ContactLog>();
    Start();
    Step(100);
    ASSERT_EQ(log->collisionEnter, 2);
    ASSERT_TRUE(top->rigidbody()->IsSleeping());
    crate->GetComponent<hy::Collider>()->SetEnabled(false);
    Step();
    EXPECT_EQ(log->collisionExit, 2) << "from the ground and from the crate on top";
    Step(30);
    EXPECT_LT(crate->transform().Position().y, -1.0f) << "without its collider it falls";
    EXPECT_LT(top->transform().Position().y, 1.0f) << "the sleeping crate on top is woken and falls";
}

}  // namespace
}  // namespace physics_test

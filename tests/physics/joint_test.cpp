// Joints: motors written as whole values, ropes, lost connected bodies.
#include "tests/physics/physics_fixture.h"

#include <box2d/box2d.h>

#include <cmath>

namespace physics_test {
namespace {

// The kind picks the component the test builds, the Box2D type BuiltMaxTorque casts to and the
// body velocity compared at the end, so a new kind needs handling in all three places.
enum class MotorKind { Hinge, Wheel, Slider };

struct MotorCase {
    const char* name;
    MotorKind kind;
    // Keep it non-zero: the test allows an error of 1% of its magnitude, which for 0 would demand
    // an exact match.
    float speed;  // deg/s or m/s
};

// Max torque (or force) of the scene, read back from Box2D.
float BuiltMaxTorque(hy::Joint* j, MotorKind kind) {
    // The motor getters live on the concrete Box2D classes, hence the downcasts. They are
    // unchecked, so the kind must match the component that made the joint, and the joint must
    // exist.
    switch (kind) {
        case MotorKind::Hinge: return static_cast<b2RevoluteJoint*>(j->joint())->GetMaxMotorTorque();
        case MotorKind::Wheel: return static_cast<b2WheelJoint*>(j->joint())->GetMaxMotorTorque();
        case MotorKind::Slider: return static_cast<b2PrismaticJoint*>(j->joint())->GetMaxMotorForce();
    }
    return 0.0f;
}

class MotorTest : public PhysicsTest, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(MotorTest, WritingTheSpeedKeepsTheMaximumTorqueAndDrives) {
    const MotorCase& mc = GetParam();
    // Without gravity the part's speed comes from the motor alone, so it can be compared with the
    // requested speed.
    world().SetGravity({0.0f, 0.0f});
    // The joint sits on a static base and drives a free part.
    hy::GameObject* base = scene->CreateObject("base");
    base->AddComponent<hy::Rigidbody>()->SetBodyType(hy::BodyType::Static);
    base->AddComponent<hy::BoxCollider>()->size = {0.2f, 0.2f};
    hy::GameObject* part = scene->CreateObject("part");
    // The same point as the hinge and wheel anchors below, so the part turns about its own centre
    // instead of orbiting the anchor.
    part->transform().SetPosition(hy::Vec2{0.0f, -1.0f});
    auto* partBody = part->AddComponent<hy::Rigidbody>();
    // Drag would work against the motor and could hold the part below its target speed.
    partBody->angularDrag = 0.0f;
    part->AddComponent<hy::CircleCollider>()->radius = 0.3f;

    hy::Joint* joint = nullptr;
    // These hide the concrete joint type, so one loop and one set of checks serve each kind. The
    // lambdas hold plain component pointers and are usable only while the scene lives.
    std::function<hy::JointMotor()> read;
    std::function<void(hy::JointMotor)> write;
    std::function<float()> speed;
    const hy::JointMotor scene0{0.0f, 500.0f};
    switch (mc.kind) {
        case MotorKind::Hinge: {
            auto* h = base->AddComponent<hy::HingeJoint>();
            h->anchor = {0.0f, -1.0f};
            h->useMotor = true;
            h->SetMotor(scene0);
            read = [h] { return h->motor(); };
            write = [h](hy::JointMotor m) { h->SetMotor(m); };
            speed = [h] { return h->jointSpeed(); };
            joint = h;
            break;
        }
        case MotorKind::Wheel: {
            auto* w = base->AddComponent<hy::WheelJoint>();
            w->anchor = {0.0f, -1.0f};
            w->useMotor = true;
            w->SetMotor(scene0);
            read = [w] { return w->motor(); };
            write = [w](hy::JointMotor m) { w->SetMotor(m); };
            speed = [w] { return w->jointSpeed(); };
            joint = w;
            break;
        }
        case MotorKind::Slider: {
            auto* s = base->AddComponent<hy::SliderJoint>();
            s->useMotor = true;
            s->SetMotor(scene0);
            read = [s] { return s->motor(); };
            write = [s](hy::JointMotor m) { s->SetMotor(m); };
            speed = [s] { return s->jointSpeed(); };
            joint = s;
            break;
        }
    }
    joint->connectedBody = partBody;
    Start();
    // Each step reads the whole motor, changes the speed and writes everything back, so the
    // maximum torque of 500 has to survive 30 round trips. The 0.6 s also give the part time to
    // reach its speed.
    for (int i = 0; i < 30; ++i) {
        hy::JointMotor m = read();
        m.motorSpeed = mc.speed;
        write(m);
        Step();
    }
    EXPECT_EQ(read().maxMotorTorque, 500.0f);
    ASSERT_NE(joint->joint(), nullptr);
    EXPECT_EQ(BuiltMaxTorque(joint, mc.kind), 500.0f);
    // 1% means 0.45 deg/s for the hinge, 1.8 deg/s for the wheel and 0.015 m/s for the slider.
    EXPECT_NEAR(speed(), mc.speed, std::fabs(mc.speed) * 0.01f);
    // The sign convention: positive turns the connected part counter-clockwise or
    // moves it along the axis (here +x).
    if (mc.kind == MotorKind::Slider) EXPECT_NEAR(partBody->velocity().x, mc.speed, std::fabs(mc.speed) * 0.01f);
    else EXPECT_NEAR(partBody->angularVelocity(), mc.speed, std::fabs(mc.speed) * 0.01f);
}

// The wheel's negative speed covers the clockwise direction. The last argument turns each name
// into the test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Joints, MotorTest,
                         ::testing::Values(MotorCase{"hinge", MotorKind::Hinge, 45.0f},
                                           MotorCase{"wheel", MotorKind::Wheel, -180.0f},
                                           MotorCase{"slider", MotorKind::Slider, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

float DistanceTo(hy::GameObject* o, hy::Vec2 p) { return (o->transform().Position().xy() - p).Length(); }

TEST_F(PhysicsTest, RopeStopsAtItsLengthAndLetsTheBodySwingInside) {
    const hy::Vec2 pin{0.0f, 5.0f};
    hy::GameObject* ball = scene->CreateObject("ball");
    ball->transform().SetPosition(hy::Vec2{1.0f, 4.5f});  // 1.12 m from the pin: slack
    ball->AddComponent<hy::Rigidbody>();
    ball->AddComponent<hy::CircleCollider>()->radius = 0.2f;
    auto* rope = ball->AddComponent<hy::DistanceJoint>();
    rope->autoConfigureConnectedAnchor = false;
    rope->connectedAnchor = pin;  // no connected body: a world point
    rope->SetDistance(2.0f);
    Start();

    Step(5);
    // Slack: the first steps are a free fall.
    EXPECT_NEAR(ball->rigidbody()->velocity().y, -9.81f * 0.1f, 0.02f);
    // The pin is up and to the left of the ball, so a rope that already pulled would show as
    // sideways speed.
    EXPECT_NEAR(ball->rigidbody()->velocity().x, 0.0f, 1e-5f);
    float longest = 0.0f, leftmost = 1.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        longest = std::max(longest, DistanceTo(ball, pin));
        leftmost = std::min(leftmost, ball->transform().Position().x);
    }
    EXPECT_LE(longest, 2.0f + 0.02f) << "the rope holds at its length";
    // The upper limit alone would also pass if the ball never reached the end of the rope.
    EXPECT_GT(longest, 1.95f) << "and gets taut";
    EXPECT_LT(leftmost, -0.5f) << "the ball swings through under the pin";

    // Winding the rope in lifts the ball, even once it sleeps at the bottom.
    ball->rigidbody()->SetVelocity({0.0f, 0.0f});
    // The cap of 400 steps (8 s) ends the wait even if the ball never falls asleep.
    for (int i = 0; i < 400 && !ball->rigidbody()->IsSleeping(); ++i) Step();
    rope->SetDistance(1.0f);
    Step(30);
    EXPECT_LE(DistanceTo(ball, pin), 1.0f + 0.02f);
}

TEST_F(PhysicsTest, JointWhoseConnectedBodyGoesStaysOff) {
    hy::GameObject* hook = scene->CreateObject("hook");
    hook->transform().SetPosition(hy::Vec2{0.0f, 5.0f});
    // Kinematic, so neither gravity nor the item's weight pulls the hook down.
    hook->AddComponent<hy::Rigidbody>()->SetBodyType(hy::BodyType::Kinematic);
    hook->AddComponent<hy::CircleCollider>()->radius = 0.2f;
    hy::GameObject* item = Crate({0.0f, 4.0f}, {1.0f, 1.0f}, "item");
    auto* hinge = item->AddComponent<hy::HingeJoint>();
    hinge->connectedBody = hook->GetComponent<hy::Rigidbody>();
    hinge->anchor = {0.0f, 0.5f};
    Start();
    Step(20);
    ASSERT_NE(hinge->joint(), nullptr);
    EXPECT_NEAR(item->transform().Position().y, 4.0f, 0.05f) << "hangs from the hook";

    // The flush carries out the destruction at once, so the joint is checked with the hook really
    // gone.
    scene->Destroy(hook);
    scene->FlushDestroyed();
    EXPECT_EQ(hinge->joint(), nullptr);
    Step(20);
    EXPECT_EQ(hinge->joint(), nullptr) << "not pinned to the world in the hook's place";
    // 20 steps are 0.4 s, in which a free fall covers about 0.8 m: from 4.0 to roughly 3.2, clear
    // of the limit.
    EXPECT_LT(item->transform().Position().y, 3.5f) << "it falls";
}

}  // namespace
}  // namespace physics_test

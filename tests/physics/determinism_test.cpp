// The same scene and inputs give the same body states, bit for bit.
#include "tests/physics/physics_fixture.h"

#include <cstring>

namespace physics_test {
namespace {

uint64_t Fnv(uint64_t h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFFu;
        h *= 1099511628211ull;
    }
    return h;
}

/// A motorised vehicle (body and two wheels on wheel joints) drives over a bump
/// into a few crates; returns a hash of every body's state after `steps` steps.
uint64_t RunVehicleScene(int steps) {
    hy::Scene scene("determinism");
    hy::GameObject* ground = scene.CreateObject("ground");
    ground->AddComponent<hy::ChainCollider>()->points = {
        {-30.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 0.4f}, {8.0f, 0.0f}, {40.0f, 0.0f}};

    hy::GameObject* car = scene.CreateObject("car");
    car->transform().SetPosition(hy::Vec2{-4.0f, 1.3f});
    auto* carBody = car->AddComponent<hy::Rigidbody>();
    car->AddComponent<hy::BoxCollider>()->size = {3.0f, 0.6f};
    hy::GameObject* com = scene.CreateObject("com", car);
    com->transform().SetLocalPosition({0.2f, -0.2f, 0.0f});
    std::vector<hy::Rigidbody*> bodies{carBody};
    for (float x : {-1.1f, 1.1f}) {
        hy::GameObject* wheel = scene.CreateObject("wheel");
        wheel->transform().SetPosition(hy::Vec2{-4.0f + x, 0.5f});
        bodies.push_back(wheel->AddComponent<hy::Rigidbody>());
        auto* tyre = wheel->AddComponent<hy::CircleCollider>();
        tyre->radius = 0.45f;
        tyre->friction = 0.9f;
        auto* axle = car->AddComponent<hy::WheelJoint>();
        axle->connectedBody = bodies.back();
        axle->anchor = {x, -0.8f};
        axle->useMotor = true;
        axle->SetMotor({-400.0f, 40.0f});
    }
    for (hy::Vec2 at : {hy::Vec2{7.0f, 0.5f}, hy::Vec2{7.0f, 1.5f}, hy::Vec2{8.5f, 0.5f}}) {
        hy::GameObject* crate = scene.CreateObject("crate");
        crate->transform().SetPosition(at);
        bodies.push_back(crate->AddComponent<hy::Rigidbody>());
        crate->AddComponent<hy::BoxCollider>();
    }
    scene.AwakeAll();
    scene.RunPendingStarts();
    carBody->SetMass(12.0f);
    carBody->SetCenterOfMass(com->transform().LocalPosition().xy());

    for (int i = 0; i < steps; ++i) {
        if (i == 220) {  // brake: lock the wheels as an idle vehicle does
            for (size_t w = 1; w <= 2; ++w) bodies[w]->SetConstraints(hy::kFreezeRotation);
        }
        scene.physics().Step(0.02f);
    }
    uint64_t h = 1469598103934665603ull;
    for (hy::Rigidbody* rb : bodies) {
        const hy::Vec2 p = rb->position(), v = rb->velocity();
        for (float f : {p.x, p.y, rb->rotation(), v.x, v.y, rb->angularVelocity()}) h = Fnv(h, f);
    }
    return h;
}

TEST(PhysicsDeterminism, VehicleSceneGivesTheGoldenHash) {
    const uint64_t first = RunVehicleScene(300);
    EXPECT_EQ(first, RunVehicleScene(300)) << "two runs in one process differ";
    // Golden value for this binary's Box2D and compiler settings (-ffp-contract=off).
    // If Box2D or the physics layer changes on purpose, run once and update it.
    EXPECT_EQ(first, 0x8726e25341207cebull) << "hash 0x" << std::hex << first;
}

}  // namespace
}  // namespace physics_test

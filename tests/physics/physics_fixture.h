// Small real scenes for the physics tests: ground, crates, a contact recorder.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace physics_test {

/// Counts every contact report its object hears and can run a hook on each.
class ContactLog : public hy::Behaviour {
    HY_COMPONENT(ContactLog)
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    std::vector<hy::Collision> enters;
    std::function<void(const hy::Collision&)> onCollisionEnter;
    std::function<void(hy::Collider&)> onTriggerStay;

    void OnTriggerEnter(hy::Collider&) override { ++triggerEnter; }
    void OnTriggerStay(hy::Collider& other) override {
        ++triggerStay;
        if (onTriggerStay) onTriggerStay(other);
    }
    void OnTriggerExit(hy::Collider&) override { ++triggerExit; }
    void OnCollisionEnter(const hy::Collision& c) override {
        ++collisionEnter;
        enters.push_back(c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const hy::Collision&) override { ++collisionStay; }
    void OnCollisionExit(const hy::Collision&) override { ++collisionExit; }
};

struct PhysicsTest : ::testing::Test {
    std::unique_ptr<hy::Scene> scene = std::make_unique<hy::Scene>("physics-test");

    void SetUp() override { hy::Layers::Reset(); }
    void TearDown() override {
        scene.reset();
        hy::Layers::Reset();
    }

    hy::PhysicsWorld& world() { return scene->physics(); }

    /// A static slab whose top is at height `top` (a collider without a body).
    hy::GameObject* Ground(float top = 0.0f, float width = 60.0f) {
        hy::GameObject* g = scene->CreateObject("ground");
        g->transform().SetPosition(hy::Vec2{0.0f, top - 0.5f});
        g->AddComponent<hy::BoxCollider>()->size = {width, 1.0f};
        return g;
    }

    /// A static trigger box (a zone that reports what enters it).
    hy::GameObject* TriggerZone(hy::Vec2 at, hy::Vec2 size, const char* name = "zone") {
        hy::GameObject* z = scene->CreateObject(name);
        z->transform().SetPosition(at);
        auto* area = z->AddComponent<hy::BoxCollider>();
        area->size = size;
        area->isTrigger = true;
        return z;
    }

    /// A dynamic box.
    hy::GameObject* Crate(hy::Vec2 at, hy::Vec2 size = {1.0f, 1.0f}, const char* name = "crate") {
        hy::GameObject* c = scene->CreateObject(name);
        c->transform().SetPosition(at);
        c->AddComponent<hy::Rigidbody>();
        c->AddComponent<hy::BoxCollider>()->size = size;
        return c;
    }

    /// Runs creation, enabling and starts, as entering a scene does.
    void Start() {
        scene->AwakeAll();
        scene->RunPendingStarts();
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world().Step(0.02f);
    }
};

}  // namespace physics_test

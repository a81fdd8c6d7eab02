// The loader with the real physics components: joints wired inside prefab instances,
// bodies made only once a scene or instance is awake, failed loads discarded quietly.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"

using namespace hy;

namespace {

class LoaderPhysics : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterPhysicsComponents();
        Layers::Reset();
        Layers::Define({"Default", "Vehicle"});
        SceneLoader::SetDataRoot(std::string(HAULYARD_SOURCE_DIR) + "/tests/fixtures/loader");
    }
    void TearDown() override { SceneLoader::SetDataRoot("data"); }
};

TEST_F(LoaderPhysics, JointsConnectToTheBodiesOfTheirOwnInstance) {
    std::string error;
    auto scene = SceneLoader::LoadFromText(R"~({"objects": [
        {"name": "ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
                                          {"type": "ChainCollider", "points": [[20, 0], [-20, 0]]}]},
        {"prefab": "Buggy", "name": "a", "position": [-5, 2]},
        {"prefab": "Buggy", "name": "b", "position": [5, 2]}
    ]})~", "data/scenes/physics.json", error);
    ASSERT_TRUE(scene) << error;
    for (const char* name : {"a", "b"}) {
        GameObject* car = scene->Find(name);
        ASSERT_TRUE(car);
        EXPECT_EQ(car->layer(), Layers::IndexOf("Vehicle"));
        auto* joint = car->GetComponent<WheelJoint>();
        ASSERT_TRUE(joint);
        EXPECT_EQ(joint->connectedBody.Get(), car->FindChild("Wheel0")->GetComponent<Rigidbody>()) << name;
        EXPECT_EQ(car->GetComponent<Rigidbody>()->body(), nullptr) << "no body before the scene is entered";
    }
    scene->AwakeAll();
    for (int i = 0; i < 10; ++i) scene->physics().Step(0.02f);
    GameObject* a = scene->Find("a");
    ASSERT_TRUE(a->GetComponent<Rigidbody>()->body());
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->position().x, -5.0f, 0.5f);
}

TEST_F(LoaderPhysics, InstantiateIntoARunningSceneMakesBodiesAtThePosition) {
    std::string error;
    auto scene = SceneLoader::LoadFromText(R"~({"objects": []})~", "data/scenes/empty.json", error);
    ASSERT_TRUE(scene) << error;
    scene->AwakeAll();
    GameObject* car = SceneLoader::Instantiate(*scene, "Buggy", {3, 7}, "spawned", error);
    ASSERT_TRUE(car) << error;
    Rigidbody* body = car->GetComponent<Rigidbody>();
    ASSERT_TRUE(body->body());
    EXPECT_NEAR(body->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->position().y, 7.0f, 1e-4f);
    EXPECT_EQ(car->GetComponent<WheelJoint>()->connectedBody.Get(), car->FindChild("Wheel0")->GetComponent<Rigidbody>());
    scene->physics().Step(0.02f);
}

TEST_F(LoaderPhysics, AFailedLoadWithPhysicsComponentsIsDiscardedQuietly) {
    std::string error;
    auto scene = SceneLoader::LoadFromText(R"~({"objects": [
        {"prefab": "Buggy", "name": "a"},
        {"name": "j", "components": [{"type": "Rigidbody"}, {"type": "HingeJoint", "connectedBody": "nowhere"}]}
    ]})~", "data/scenes/bad.json", error);
    EXPECT_FALSE(scene);
    EXPECT_EQ(error, "data/scenes/bad.json: objects[1].components[1]: field 'connectedBody' of HingeJoint: no object "
                     "named 'nowhere'");
}

}  // namespace

// The loader with the real physics components: joints wired inside prefab instances,
// bodies made only once a scene or instance is awake, failed loads discarded quietly.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"

using namespace hy;

namespace {

// Each test gets the physics component types, a fresh two-entry layer table and the loader fixture
// folder as data root, which is where the "Buggy" prefab is looked up. The scenes themselves are
// JSON text in the tests.
class LoaderPhysics : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterPhysicsComponents();
        Layers::Reset();
        // Layers have to be defined before a load, since the Buggy's "Vehicle" layer is resolved
        // by name while its objects are built.
        Layers::Define({"Default", "Vehicle"});
        SceneLoader::SetDataRoot(std::string(HAULYARD_SOURCE_DIR) + "/tests/fixtures/loader");
    }
    // The data root is static and outlives the fixture, so it is moved off the fixture folder
    // after each test.
    void TearDown() override { SceneLoader::SetDataRoot("data"); }
};

// Both instances contain a child called "Wheel0", so a scene-wide name lookup would give both
// joints the same wheel. Comparing each joint with its own car's child shows that names are
// resolved per instance.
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
        // Loading only fills in components. The Box2D body appears when the scene is awakened, so
        // the pointer has to be null here and set after AwakeAll.
        EXPECT_EQ(car->GetComponent<Rigidbody>()->body(), nullptr) << "no body before the scene is entered";
    }
    scene->AwakeAll();
    // Ten steps of 0.02 s make 0.2 s of simulation. The car may settle on the ground in that time,
    // so only x is checked, with half a metre of tolerance.
    for (int i = 0; i < 10; ++i) scene->physics().Step(0.02f);
    GameObject* a = scene->Find("a");
    ASSERT_TRUE(a->GetComponent<Rigidbody>()->body());
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->position().x, -5.0f, 0.5f);
}

// In a scene that is already awake, Instantiate has to return an object whose bodies exist, with
// no further AwakeAll call.
TEST_F(LoaderPhysics, InstantiateIntoARunningSceneMakesBodiesAtThePosition) {
    std::string error;
    auto scene = SceneLoader::LoadFromText(R"~({"objects": []})~", "data/scenes/empty.json", error);
    ASSERT_TRUE(scene) << error;
    scene->AwakeAll();
    GameObject* car = SceneLoader::Instantiate(*scene, "Buggy", {3, 7}, "spawned", error);
    ASSERT_TRUE(car) << error;
    Rigidbody* body = car->GetComponent<Rigidbody>();
    ASSERT_TRUE(body->body());
    // No step has run yet, so the body must stand exactly where the instance was placed. This
    // holds only if the position is applied before the body is made.
    EXPECT_NEAR(body->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->position().y, 7.0f, 1e-4f);
    EXPECT_EQ(car->GetComponent<WheelJoint>()->connectedBody.Get(), car->FindChild("Wheel0")->GetComponent<Rigidbody>());
    // Nothing is checked afterwards; the step itself shows that the world can solve a body and
    // joint added after the scene was awakened.
    scene->physics().Step(0.02f);
}

// The valid Buggy comes first, so its bodies, colliders and joint components are already built
// when the second object fails. They must then be destroyed without ever having been awake.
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

// Geometry is worked out from data (sizes, radii, points, anchors times every scale
// above them). Out of Box2D's range it used to reach a Box2D assertion and abort the
// program; the loader now refuses it, naming the object and the field.
TEST_F(LoaderPhysics, GeometryBox2DCannotTakeIsRefusedNamingTheObjectAndField) {
    // Each message quotes the field as written, not the scaled result: the first case prints size
    // (2, 0.5) although the scale makes it 2e30 wide. In the density case 3e38 still fits a float,
    // but multiplied by the area of 1000 x 1000 it gives 3e44, which does not.
    const struct {
        const char* name;
        std::string objects;
        std::string error;  // "" when the scene loads
    } cases[] = {
        {"a huge instance scale", R"({"prefab": "Buggy", "name": "big", "scale": [1e30, 1e30]})",
         "Buggy.json: components[1]: BoxCollider on object 'big': field 'size' (2, 0.5) is not a number or lies "
         "more than 100000 m from its body once the object's scale is applied (in prefab instance at "
         "data/scenes/geometry.json: objects[0])"},
        {"a huge scale on a child's wheel", R"({"prefab": "Buggy", "name": "b", "scale": [1, 1e12]})",
         "BoxCollider on object 'b': field 'size'"},
        {"a scale inherited from a parent",
         R"({"name": "holder", "scale": [1e20, 1], "children": [{"name": "box", "components": [
              {"type": "Rigidbody"}, {"type": "CircleCollider", "radius": 2}]}]})",
         "objects[0].children[0].components[1]: CircleCollider on object 'box': field 'radius' 2 is not a number"},
        {"a huge radius", R"({"name": "ball", "components": [{"type": "CircleCollider", "radius": 3e38}]})",
         "CircleCollider on object 'ball': field 'radius' 3e+38"},
        {"a far polygon point",
         R"({"name": "p", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1e20, 0], [0, 1]]}]})",
         "PolygonCollider on object 'p': field 'points': the point (1e+20, 0)"},
        {"a far chain point", R"({"name": "c", "components": [{"type": "ChainCollider", "points": [[0, 0], [-1e9, 0]]}]})",
         "ChainCollider on object 'c': field 'points': the point (-1e+09, 0)"},
        {"a far offset", R"({"name": "o", "components": [{"type": "BoxCollider", "offset": [0, 1e10]}]})",
         "BoxCollider on object 'o': field 'offset' (0, 1e+10)"},
        {"a mass beyond a float",
         R"({"name": "m", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1000, 1000], "density": 3e38}]})",
         "BoxCollider on object 'm': field 'density' 3e+38"},
        {"a far joint anchor",
         R"({"prefab": "Buggy", "name": "j", "set": {"WheelJoint": {"anchor": [1e30, 0]}}})",
         "WheelJoint on object 'j': field 'anchor' (1e+30, 0)"},
        {"a far connected anchor",
         R"({"prefab": "Buggy", "name": "k", "set": {"WheelJoint": {"connectedAnchor": [0, -1e30]}}})",
         "WheelJoint on object 'k': field 'connectedAnchor' (0, -1e+30)"},
        {"a rope too long",
         R"({"name": "r", "components": [{"type": "Rigidbody"}, {"type": "DistanceJoint", "autoConfigureDistance": false, "distance": 1e30}]})",
         "DistanceJoint on object 'r': field 'distance' 1e+30"},
        {"large but fine", R"({"prefab": "Buggy", "name": "fine", "scale": [1000, 1000]})", ""},
        {"a rope set automatically", R"({"name": "r", "components": [{"type": "Rigidbody"}, {"type": "DistanceJoint", "distance": 1e30}]})", ""},
    };
    // Two cases must load. The Buggy's 2 m box scaled by 1000 reaches 1000 m from its centre, well
    // below the 100000 m limit. The automatic rope has the same 1e30 distance as the refused one,
    // but the value only counts when autoConfigureDistance is false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto scene = SceneLoader::LoadFromText(R"({"objects": [)" + c.objects + "]}", "data/scenes/geometry.json", error);
        if (c.error.empty()) {
            ASSERT_TRUE(scene) << error;
            // Accepted scenes are also awakened and stepped, because a value that passes the
            // loader could still trip a Box2D assertion when shapes are made or solved.
            scene->AwakeAll();
            for (int i = 0; i < 5; ++i) scene->physics().Step(0.02f);
            continue;
        }
        EXPECT_FALSE(scene);
        // Only a part of the message is compared, so most cases can leave out the path in front of
        // the component.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Code can still scale an object after loading: the shape is then skipped with a
// warning, never handed to Box2D.
TEST_F(LoaderPhysics, ShapesScaledOutOfRangeAtRunTimeAreSkipped) {
    std::string error;
    auto scene = SceneLoader::LoadFromText(R"~({"objects": [
        {"name": "ground", "components": [{"type": "BoxCollider", "size": [40, 1]}]},
        {"prefab": "Buggy", "name": "a", "position": [0, 2]},
        {"name": "ball", "position": [3, 3], "components": [{"type": "Rigidbody"}, {"type": "CircleCollider", "radius": 0.5}]}
    ]})~", "data/scenes/physics.json", error);
    ASSERT_TRUE(scene) << error;
    scene->AwakeAll();
    // One step at normal scale comes first, so the later scaling acts on a running world and not
    // on shapes still to be made.
    scene->physics().Step(0.02f);
    scene->Find("a")->transform().SetLocalScale({1e12f, 1e12f});
    scene->Find("ball")->transform().SetLocalScale({1e30f, 1e30f});
    for (int i = 0; i < 30; ++i) scene->physics().Step(0.02f);
    // An empty list means that the shape made at the old scale is gone as well, not merely that
    // the new one was left out.
    EXPECT_TRUE(scene->Find("ball")->GetComponent<CircleCollider>()->fixtures().empty());
    EXPECT_TRUE(scene->Find("a")->GetComponent<BoxCollider>()->fixtures().empty());
}

}  // namespace

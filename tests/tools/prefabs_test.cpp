// The authoring prefabs: the ground's collider and look come from one list of points,
// the world-edge walls and the goal area are whole prefabs a level only places.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/level/goal.h"
#include "game/vehicles/base_car.h"
#include "game/register.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace {

// Loads the level 1-1 fixture through the real scene loader and checks the objects that its
// prefabs turn into. The test class prepares component types, data root, settings and layers, and
// each test then builds its own scene. Scenes are parsed from text, so a test can edit the JSON
// first and see how the components react to changed values.
const std::string kSource = HAULYARD_SOURCE_DIR;

// A file that can't be opened yields an empty string, not an error, so a wrong path only shows up
// later, when the text is used.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Prefabs : public ::testing::Test {
protected:
    void SetUp() override {
        hy::Log::SetQuiet(true);
        game::RegisterGameComponents();
        hy::RegisterPlatformComponents();
        hy::SceneLoader::SetDataRoot(kSource + "/data");
        std::string error;
        ASSERT_TRUE(hy::Settings::Load(kSource + "/data/settings.json", error)) << error;
        // This runs before each test on process-wide state, so the layer table is reset before the
        // names are defined again.
        hy::Layers::Reset();
        hy::Layers::Define(hy::Settings::LayerNames());
    }
    // Empty `text` selects the unmodified fixture level. A failed load is reported here but still
    // returns null, because ASSERT can't be used in a function that returns a value; callers must
    // therefore assert the scene themselves.
    std::unique_ptr<hy::Scene> Fixture(std::string text = "") {
        if (text.empty()) text = ReadText(kSource + "/tests/fixtures/levels/scenes/1-1.json");
        std::string error;
        auto scene = hy::SceneLoader::LoadFromText(text, "1-1.json", error);
        EXPECT_TRUE(scene) << error;
        return scene;
    }
};

TEST_F(Prefabs, GroundLooksFollowTheColliderPoints) {
    auto scene = Fixture();
    ASSERT_TRUE(scene);
    hy::GameObject* ground = scene->Find("Ground");
    ASSERT_TRUE(ground);
    auto* chain = ground->GetComponent<hy::ChainCollider>();
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->points.size(), 4u);
    // The ground's own look draws points 0..1, the yard's look 1..3 of the same chain.
    const std::vector<hy::Vec2> road = ground->GetComponent<hy::Terrain>()->WorldPoints();
    const std::vector<hy::Vec2> yard = scene->Find("YardLook")->GetComponent<hy::Terrain>()->WorldPoints();
    ASSERT_EQ(road.size(), 2u);
    ASSERT_EQ(yard.size(), 3u);
    // Both looks share chain point 1, so no gap opens between them. The yard's indices are shifted
    // by its first point: yard[2] is chain point 1 + 2 = 3.
    EXPECT_EQ(road[1].x, chain->points[1].x);
    EXPECT_EQ(yard[0].x, chain->points[1].x);
    EXPECT_EQ(yard[2].y, chain->points[3].y);
}

TEST_F(Prefabs, LookRangesAreClampedToTheChain) {
    // A range past the end, or a look without any chain, draws what exists or nothing.
    std::string text = ReadText(kSource + "/tests/fixtures/levels/scenes/1-1.json");
    const std::string from = R"("first": 1,)";
    // The chain has points 0..3, so a range of 2..99 leaves points 2 and 3, hence the expected
    // size of 2. The fixture must keep this exact spelling: if it isn't found, replace() throws
    // std::out_of_range.
    text.replace(text.find(from), from.size(), R"("first": 2, "last": 99,)");
    auto scene = Fixture(text);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Find("YardLook")->GetComponent<hy::Terrain>()->WorldPoints().size(), 2u);
    hy::GameObject* bare = scene->CreateObject("Bare");
    EXPECT_TRUE(bare->AddComponent<hy::Terrain>()->WorldPoints().empty());
}

TEST_F(Prefabs, WallsAndGoalComeWhole) {
    auto scene = Fixture();
    ASSERT_TRUE(scene);
    for (const char* name : {"WorldEdgeLeft", "WorldEdgeRight"}) {
        hy::GameObject* wall = scene->Find(name);
        ASSERT_TRUE(wall) << name;
        EXPECT_EQ(wall->tag(), "WorldEdge");
        auto* box = wall->GetComponent<hy::BoxCollider>();
        ASSERT_TRUE(box);
        // A wall has to block, so its box is solid; the goal's box below must be a trigger, which
        // detects overlaps without stopping anything.
        EXPECT_FALSE(box->isTrigger);
        EXPECT_EQ(box->offset.y, 30.0f) << "the wall stands on its position";
    }
    hy::GameObject* goal = scene->Find("Goal");
    ASSERT_TRUE(goal);
    auto* script = goal->GetComponent<game::GoalScript>();
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->scriptForGoalTriggerGO) << "the scene's set names the vehicle";
    EXPECT_TRUE(goal->GetComponent<hy::BoxCollider>()->isTrigger);
    EXPECT_TRUE(goal->FindChild("GoalFlag"));
}

}  // namespace

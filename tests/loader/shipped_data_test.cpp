// Every shipped scene and prefab loads without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/register.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"

namespace {
namespace fs = std::filesystem;

const std::string kData = std::string(HAULYARD_SOURCE_DIR) + "/data";

// The names (file stems) of the .json files in data/<folder>, sorted.
std::vector<std::string> Shipped(const char* folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kData + "/" + folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        hy::Log::SetQuiet(true);
        // The registry keeps the first registration, so registering again is harmless.
        game::RegisterGameComponents();
        hy::RegisterPlatformComponents();
        hy::SceneLoader::SetDataRoot(kData);
        // Layer names come from the shipped settings, as the game's runner sets them.
        std::string error;
        ASSERT_TRUE(hy::Settings::Load(kData + "/settings.json", error)) << error;
        hy::Layers::Reset();
        hy::Layers::Define(hy::Settings::LayerNames());
    }
    void TearDown() override { hy::SceneLoader::SetDataRoot("data"); }
};

TEST_F(ShippedData, EverySceneLoads) {
    for (const std::string& name : Shipped("scenes")) {
        std::string error;
        EXPECT_TRUE(hy::SceneLoader::IsValidSceneName(name)) << name;
        EXPECT_TRUE(hy::SceneLoader::Load(name, error)) << error;
    }
}

TEST_F(ShippedData, EveryPrefabInstantiates) {
    hy::Scene scene("prefabs");
    for (const std::string& name : Shipped("prefabs")) {
        std::string error;
        EXPECT_TRUE(hy::SceneLoader::Instantiate(scene, name, {0, 0}, "", error)) << error;
    }
}

}  // namespace

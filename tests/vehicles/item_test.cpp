// Items: the shipped item prefabs and the corner bookkeeping each item sets up.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/level/base_item.h"
#include "game/register.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"

namespace {

// Loads item prefabs into tiny scenes written as JSON and checks the lists that BaseItemScript
// keeps about its four corner markers. Registration, settings and layers are prepared once for the
// suite, while each item test builds its own scenes. Build also runs the creation step, so the
// lists are already filled when a test reads them. A separate test at the end needs no scene: it
// parses the drawings and looks up sprites by name.
const std::string kData = std::string(HAULYARD_SOURCE_DIR) + "/data";

class ItemTest : public ::testing::Test {
protected:
    // Being static, this runs once before the suite's first test, so the tests share the
    // registered types and settings. If the settings fail to load, the ASSERT returns before any
    // layer is defined.
    static void SetUpTestSuite() {
        hy::Log::SetQuiet(true);
        hy::RegisterPlatformComponents();
        game::RegisterGameComponents();
        hy::SceneLoader::SetDataRoot(kData);
        std::string error;
        ASSERT_TRUE(hy::Settings::Load(kData + "/settings.json", error)) << error;
        hy::Layers::Define(hy::Settings::LayerNames());
    }

    // Builds a scene of the given objects and runs the creation step.
    std::unique_ptr<hy::Scene> Build(const std::string& objects) {
        // `objects` is pasted between the array brackets unchanged, so it must be one or more JSON
        // objects separated by commas. On a parse failure the creation step is skipped and null is
        // returned, which the caller has to assert.
        std::string error;
        auto scene = hy::SceneLoader::LoadFromText(R"({"objects": [)" + objects + "]}", "item-test", error);
        EXPECT_TRUE(scene) << error;
        if (scene) scene->AwakeAll();
        return scene;
    }
};

// Pairs a prefab with the type name of the behaviour expected on it. Both are looked up as
// strings, so a renamed script fails at run time, not when compiling.
struct ItemCase {
    const char* prefab;
    const char* script;
};
// The prefab folder is not scanned: a new item is covered only once it has a row here.
const ItemCase kItems[] = {
    {"Crate1Light", "Crate1LightScript"},     {"Crate2Light", "Crate2LightScript"},
    {"Crate3Dark", "Crate3DarkScript"},       {"BarrelBlue", "BarrelBlueScript"},
    {"BarrelBlueFlipped", "BarrelBlueFlippedScript"}, {"BarrelRed", "BarrelRedScript"},
    {"BarrelRedFlipped", "BarrelRedFlippedScript"},   {"ContainerBlue", "ContainerBlueScript"},
    {"ContainerRed", "ContainerRedScript"},   {"LogSmall", "LogSmallScript"},
    {"LevelLog", "LevelLogScript"},           {"PalletSpecial", "PalletSpecialScript"},
    {"Stone", "StoneScript"},
};

TEST_F(ItemTest, EveryItemPrefabHasFourCornerMarkersOnTheItemLayer) {
    const int itemLayer = hy::Layers::IndexOf("Item");
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.prefab);
        auto scene = Build(std::string(R"({"prefab": ")") + c.prefab + R"(", "name": "item"})");
        ASSERT_TRUE(scene);
        hy::GameObject* obj = scene->Find("item");
        // The cast gives null both when the named component is missing and when it doesn't derive
        // from BaseItemScript, so one assertion covers both cases.
        auto* item = dynamic_cast<game::BaseItemScript*>(obj->GetComponentByTypeName(c.script));
        ASSERT_NE(item, nullptr) << "the named item behaviour is a BaseItemScript";
        EXPECT_EQ(obj->layer(), itemLayer);
        ASSERT_TRUE(item->rb);
        EXPECT_EQ(item->rb->gameObject(), obj);

        // Corner numbers: Collider1..Collider4 in order, the same index in all three lists.
        const hy::Ref<hy::GameObject> corners[] = {item->Collider1, item->Collider2, item->Collider3, item->Collider4};
        ASSERT_EQ(item->ListOfColliders.size(), 4u);
        ASSERT_EQ(item->ListOfTriggerBooleans, std::vector<bool>(4, false));
        // -1 means that the corner is in no vehicle. Zero couldn't serve for that, because it is
        // the big truck's Id.
        ASSERT_EQ(item->ListOfCarIdsWhereCornersAreInside, std::vector<int32_t>(4, -1));
        // Collects the markers to catch two corner fields wired to the same object; the set would
        // then hold fewer than four entries.
        std::set<const hy::GameObject*> distinct;
        for (int i = 0; i < 4; ++i) {
            hy::GameObject* marker = corners[i].Get();
            ASSERT_NE(marker, nullptr) << "corner " << i;
            EXPECT_EQ(item->ListOfColliders[static_cast<size_t>(i)].Get(), marker);
            EXPECT_EQ(item->CornerIndexOf(marker), i);
            EXPECT_EQ(marker->layer(), itemLayer);
            auto* collider = marker->GetComponent<hy::Collider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->isTrigger);
            // Markers ride on the item's own body and sit inside its outline.
            EXPECT_EQ(collider->attachedRigidbody(), item->rb.Get());
            // Only the marker's centre point is tested, in world coordinates, against the item's
            // own collider; the marker's shape may still reach past the outline.
            EXPECT_TRUE(obj->GetComponent<hy::Collider>()->OverlapPoint(marker->transform().Position().xy()))
                << "corner " << i << " inside the item";
            distinct.insert(marker);
        }
        EXPECT_EQ(distinct.size(), 4u);
        // An object that is not one of the markers must give -1, not a valid index, even when it
        // belongs to the same item.
        EXPECT_EQ(item->CornerIndexOf(obj), -1) << "the item's body is no corner";
    }
}

// The scene's "set" values must be in place before the creation step copies them into the list.
// Collider numbers start at 1 and list indices at 0, so setting Collider2 and Collider4 gives true
// at indices 1 and 3.
TEST_F(ItemTest, CreationCopiesTheInitialOutlineFlagsAndRaisesAngularDrag) {
    auto scene = Build(R"({"prefab": "Stone", "name": "stone",
        "set": {"StoneScript": {"Collider2Triggered": true, "Collider4Triggered": true}}})");
    ASSERT_TRUE(scene);
    auto* item = scene->Find("stone")->GetComponent<game::BaseItemScript>();
    EXPECT_EQ(item->ListOfTriggerBooleans, (std::vector<bool>{false, true, false, true}));
    // The prefab's angular drag (0.2) times 1.5.
    EXPECT_NEAR(item->rb->angularDrag, 0.3f, 1e-5);
}

}  // namespace

namespace {

// The vehicle and item drawings parse, and every sprite the prefabs and the HUD's car
// buttons ask for exists.
TEST(VehicleSprites, ParseAndCoverEveryName) {
    hy::Log::SetQuiet(true);
    for (const char* file : {"vehicles.json", "items.json"}) {
        std::ifstream in(kData + "/sprites/" + file);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::unique_ptr<hy::Sprite>> sprites;
        std::vector<std::string> errors;
        hy::SpriteLibrary::Parse(text.str(), file, sprites, errors);
        // Comparing with an empty list, rather than testing empty(), makes a failure print the
        // parser's messages.
        EXPECT_EQ(errors, std::vector<std::string>{}) << file;
        EXPECT_FALSE(sprites.empty());
    }
    // The loop above parsed into local vectors, whereas Find searches the library, so the folder
    // has to be loaded before the names are looked up.
    hy::SpriteLibrary::LoadFolder(kData + "/sprites");
    std::vector<std::string> names = {"truck", "van", "bigtruck", "bigtruck-bed", "longtruck", "wheel", "wheel-small",
                                      "wheel-big", "rim", "rim-small", "rim-big", "crate-light", "crate-light-small",
                                      "crate-dark", "barrel-blue", "barrel-red", "container-blue", "container-red",
                                      "log-small", "log-level", "pallet-special", "stone"};
    // These are vehicle types, not sprite names: "truck" becomes "icon-truck". A type belongs here
    // even if the list above has no body sprite of that name, as with "drone".
    for (const char* type : {"truck", "bigtruck", "longtruck", "van", "forklift", "tractor", "bulldozer", "caterpillar",
                             "excavator-grab", "excavator-hook", "excavator-telescope", "excavator-wreckingball",
                             "crane", "drone", "trailer"})
        names.push_back(std::string("icon-") + type);
    // EXPECT lets the loop go on after a miss, so one run reports all the absent sprites.
    for (const std::string& name : names) EXPECT_NE(hy::SpriteLibrary::Find(name), nullptr) << name;
}

}  // namespace

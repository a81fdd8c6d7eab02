// Level controller: registration at level start, and the containment bookkeeping.
#include <array>
#include <vector>

#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

// A static line at height 0 from x 80 to x -80, for the tests in which prefabs stand on something.
const std::string kGround =
    R"({"name": "ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
        {"type": "ChainCollider", "points": [[80, 0], [-80, 0]]}]})";

// An empty reference becomes "<null>" instead of being dereferenced, so a missing button shows up
// as a readable mismatch and not as a crash.
std::vector<std::string> Names(const std::vector<hy::Ref<hy::GameObject>>& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o ? o->name() : "<null>");
    return out;
}

using LapTimeManagerTest = LevelFixture;

// The list order gives Ids 25, 11, 3. Sorting by Id would turn that into 3, 11, 25, so the checks
// on scripts, button names and slots would all notice it.
TEST_F(LapTimeManagerTest, RegistersVehiclesInListOrderWithTheirButtons) {
    // Listed out of Id order: the flipped van (25), the truck (11), a crane (3).
    Start({.world = 1,
           .level = 1,
           .objects = kGround + R"(, {"prefab": "VanFlipped", "name": "van", "position": [-10, 0]},
                                   {"prefab": "Truck", "name": "truck", "position": [0, 0]}, )" +
                      TestVehicle("crane", 3, 20),
           .cars = R"("van", "truck", "crane")",
           .current = "truck"});
    LapTimeManagerScript& ltm = Ltm();
    ASSERT_EQ(ltm.ListOfActiveCarScripts.size(), 3u);
    EXPECT_EQ(ltm.ListOfActiveCarScripts[0]->Id, 25);
    EXPECT_EQ(ltm.ListOfActiveCarScripts[1]->Id, 11);
    EXPECT_EQ(ltm.ListOfActiveCarScripts[2]->Id, 3);
    EXPECT_EQ(Names(ltm.ListOfActiveCarBtnGameObjects),
              (std::vector<std::string>{"BtnVanFlipped", "BtnTruck", "BtnCrane"}));
    int shownButtons = 0;
    // Counts over all vehicle buttons, so a button shown for a vehicle that is not in this level
    // would raise the sum above 3.
    for (const auto& b : Tm().ListOfCarBtns) shownButtons += b->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shownButtons, 3);
    EXPECT_EQ(ltm.CurrentlyActiveAndInputEnabledCarScript.Get(), &Car("truck"));
    EXPECT_TRUE(Car("truck").InputEnabled);
    EXPECT_FALSE(Car("van").InputEnabled);
    EXPECT_FALSE(Car("crane").InputEnabled);
    // The buttons fill the slots in vehicle order; with three the destroy button moves right.
    auto pos = [&](const char* name) { return Get<hy::RectTransform>(name)->anchoredPosition; };
    // The slots fill downwards first: the second is 75 below the first at the same x, and the
    // third starts a new column at x 240, back at the height of the first.
    EXPECT_EQ(pos("BtnVanFlipped"), hy::Vec2(80, -40));
    EXPECT_EQ(pos("BtnTruck"), hy::Vec2(80, -115));
    EXPECT_EQ(pos("BtnCrane"), hy::Vec2(240, -40));
    EXPECT_EQ(pos("BtnDestroy").x, 372.0f);

    // The index is the world number minus one, so the 11 at index 4 is world 5.
    EXPECT_EQ(ltm.arrOfMaxNumberOfLevelsInWorld, (std::array<int32_t, 9>{12, 12, 12, 12, 11, 12, 12, 12, 12}));
    EXPECT_EQ(ltm.layerItem, hy::Layers::IndexOf("Item"));
    EXPECT_EQ(hy::Time::targetFrameRate, 30);
}

TEST_F(LapTimeManagerTest, OneVehicleFillsEachListOnceAndScreenSleepFollowsTheController) {
    Start({.objects = TestVehicle("truck", 11), .cars = R"("truck")", .current = "truck"});
    LapTimeManagerScript& ltm = Ltm();
    EXPECT_EQ(ltm.ListOfActiveCarGameObjects.size(), 1u);
    EXPECT_EQ(ltm.ListOfActiveCarScripts.size(), 1u);
    EXPECT_EQ(ltm.ListOfActiveCarBtnGameObjects.size(), 1u);
    EXPECT_EQ(hy::Screen::sleepTimeout, hy::Screen::kNeverSleep);
    // The timeout is global state, not part of the scene, so the controller has to give it back
    // when it is disabled and claim it again when enabled.
    ltm.SetEnabled(false);
    EXPECT_EQ(hy::Screen::sleepTimeout, hy::Screen::kSystemSetting);
    ltm.SetEnabled(true);
    EXPECT_EQ(hy::Screen::sleepTimeout, hy::Screen::kNeverSleep);
}

// Input is off for both vehicles afterwards, yet the reference to the current one still points to
// "a". Code that needs to know whether a vehicle can be driven must look at InputEnabled, not at
// that reference.
TEST_F(LapTimeManagerTest, ClearingInputChangesNothingElse) {
    Start({.objects = TestVehicle("a", 11) + "," + TestVehicle("b", 25, 10), .cars = R"("a", "b")", .current = "a"});
    Car("a").HandbrakeIsOn = true;
    Car("b").ItemIsGrabbed = true;
    for (int round = 0; round < 2; ++round) {  // the second time all are already off
        Ltm().SetAllCarInputEnablesFalse();
        EXPECT_FALSE(Car("a").InputEnabled);
        EXPECT_FALSE(Car("b").InputEnabled);
        EXPECT_TRUE(Car("a").HandbrakeIsOn);
        EXPECT_TRUE(Car("b").ItemIsGrabbed);
        EXPECT_EQ(Ltm().CurrentlyActiveAndInputEnabledCarScript.Get(), &Car("a"));
    }
}

// Containment queries over corner reports. Items p1 and p2 are registered, p3 is not.
struct Report {
    // True for a corner leaving a load area. The exit call takes only the collider, so `id` is not
    // used then.
    bool exit;
    const char* item;
    int corner;  // 0..3, or -1 for the item's own body collider
    int id;
};
// Reports are applied in the order listed, then the four expected answers are compared: all items
// in A, all in B, all in either, and all outside A.
struct ContainmentCase {
    const char* what;
    std::vector<Report> reports;
    bool insideA, insideB, insideAorB, outsideA;
};
// Load area Ids used as plain numbers. The containment test places no vehicles, because the
// bookkeeping only sees the Id passed with each report.
constexpr int A = 11, B = 27;
// Four stay reports, one for each corner, which put the item wholly inside load area `id`.
std::vector<Report> All(const char* item, int id) {
    return {{false, item, 0, id}, {false, item, 1, id}, {false, item, 2, id}, {false, item, 3, id}};
}
// Keeps the order of the parts. That matters because a later report for a corner replaces the
// earlier one.
std::vector<Report> Cat(std::vector<std::vector<Report>> parts) {
    std::vector<Report> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(LapTimeManagerTest, ContainmentQueries) {
    // In the split case p2 ends as 11, 27, 11, 27, so it is in neither A nor B alone, but every
    // corner is in one of them. In the exit case p1's first corner goes 11, 27, then none,
    // although A was never left by name; only the next stay with 27 makes the "either" query true
    // again.
    const std::vector<ContainmentCase> cases = {
        {"nothing reported", {}, false, false, false, true},
        {"both items in A", Cat({All("p1", A), All("p2", A)}), true, false, true, false},
        {"one item in each", Cat({All("p1", A), All("p2", B)}), false, false, true, false},
        {"corners of one item split",
         Cat({All("p1", A), All("p2", A), {{false, "p2", 1, B}, {false, "p2", 3, B}}}),
         false, false, true, false},
        {"two trailers with one Id are one load area", Cat({All("p1", B), All("p2", B)}), false, true, true, true},
        {"one corner never reported", Cat({All("p1", A), {{false, "p2", 0, A}, {false, "p2", 1, A}, {false, "p2", 2, A}}}),
         false, false, false, false},
        {"exit resets a corner that still overlaps another load area",
         Cat({All("p1", A), All("p2", A), {{false, "p1", 0, B}, {true, "p1", 0, 0}}}), false, false, false, false},
        {"the other load area's next stay sets it again",
         Cat({All("p1", A), All("p2", A), {{false, "p1", 0, B}, {true, "p1", 0, 0}, {false, "p1", 0, B}}}),
         false, false, true, false},
        {"an unregistered item is never tracked", Cat({All("p1", A), All("p2", A), All("p3", B)}), true, false, true,
         false},
        {"an item's body is no corner", Cat({All("p1", A), All("p2", A), {{false, "p1", -1, B}}}), true, false, true,
         false},
    };
    for (const ContainmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Here the scene is only built, and the level is initialized by hand. The test runs no
        // frames of its own, so the reports written below decide the result. p3 is in the scene
        // but left out of `items`.
        Build({.objects = R"({"prefab": "PalletSpecial", "name": "p1", "position": [0, 40]},
                            {"prefab": "PalletSpecial", "name": "p2", "position": [5, 40]},
                            {"prefab": "PalletSpecial", "name": "p3", "position": [10, 40]})",
               .items = R"("p1", "p2")"});
        Ltm().InitializeLevel();
        for (const Report& r : c.reports) {
            hy::GameObject* item = Find(r.item);
            // Corners count from 0 in the table but their objects are named from 1, so corner 0 is
            // "Corner1". With -1 the item's own collider is reported, which must leave the corner
            // values alone.
            hy::GameObject* marker =
                r.corner < 0 ? item : item->FindChild("Corner" + std::to_string(r.corner + 1));
            const hy::Collider& col = *marker->GetComponent<hy::Collider>();
            if (r.exit)
                Ltm().CheckIfCornerColliderEXITsCheckingCollider(col);
            else
                Ltm().CheckIfCornerColliderSTAYsInsideCheckingCollider(col, r.id);
        }
        EXPECT_EQ(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(A), c.insideA);
        EXPECT_EQ(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(B), c.insideB);
        EXPECT_EQ(Ltm().CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(A, B), c.insideAorB);
        // Being outside is not the opposite of being inside: with one item in A and one in B, both
        // queries for A answer false.
        EXPECT_EQ(Ltm().CheckIfAllItemsAreOutsideThisCarsCheckingCollider(A), c.outsideA);
    }
}

// An empty list satisfies every query, inside and outside alike. Code that uses these answers as a
// goal condition gets true in a level without items.
TEST_F(LapTimeManagerTest, EveryQueryOverNoItemsIsTrue) {
    Start({});
    LapTimeManagerScript& ltm = Ltm();
    EXPECT_TRUE(ltm.CheckIfAllItemsAreInsideThisCarsCheckingCollider(A));
    EXPECT_TRUE(ltm.CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(A, B));
    EXPECT_TRUE(ltm.CheckIfAllItemsAreOutsideThisCarsCheckingCollider(A));
    EXPECT_TRUE(ltm.CheckIfAllItemsAreInside(ltm.ListOfActiveItemScripts));
    EXPECT_TRUE(ltm.CheckIfAllBooleanVariablesAreTrueInAList({}));
    EXPECT_TRUE(ltm.CheckIfAllBooleanVariablesAreTrueInAList({true, true, true, true}));
    EXPECT_FALSE(ltm.CheckIfAllBooleanVariablesAreTrueInAList({true, true, false, true}));
}

// c3 is in the scene and never marked inside. The final true shows that the query goes by the list
// it is given, not by the items in the scene.
TEST_F(LapTimeManagerTest, AllItemsInsideTheirOutlines) {
    Start({.objects = R"({"prefab": "Crate1Light", "name": "c1", "position": [0, 40]},
                        {"prefab": "Crate1Light", "name": "c2", "position": [5, 40]},
                        {"prefab": "Crate1Light", "name": "c3", "position": [9, 40]})",
           .items = R"("c1", "c2")"});
    LapTimeManagerScript& ltm = Ltm();
    EXPECT_FALSE(ltm.CheckIfAllItemsAreInside(ltm.ListOfActiveItemScripts));
    Get<BaseItemScript>("c1")->IsInside = true;
    EXPECT_FALSE(ltm.CheckIfAllItemsAreInside(ltm.ListOfActiveItemScripts));
    Get<BaseItemScript>("c2")->IsInside = true;
    EXPECT_TRUE(ltm.CheckIfAllItemsAreInside(ltm.ListOfActiveItemScripts));  // c3 is not registered
}

TEST_F(LapTimeManagerTest, PalletOnTheTruckBedIsInsideItsLoadArea) {
    // The real chain: the truck's load-area trigger reports the pallet's corners.
    Start({.objects = kGround + R"(, {"prefab": "Truck", "name": "truck", "position": [0, 0]},
                                   {"prefab": "PalletSpecial", "name": "pallet", "position": [-0.8, 1.3]})",
           .cars = R"("truck")",
           .current = "truck",
           .items = R"("pallet")"});
    // Gives the pallet time to come to rest on the bed and the trigger time to report all four
    // corners; no corner value is written by hand in this test.
    Frames(30);
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(11));
    EXPECT_FALSE(Ltm().CheckIfAllItemsAreOutsideThisCarsCheckingCollider(11));
    // Lifted off the truck, the corners leave the load area.
    Find("pallet")->transform().SetPosition(hy::Vec2(-0.8f, 9.0f));
    // The pallet was moved directly, so the physics has to run before the trigger notices that the
    // corners are gone. It is checked soon after, while the pallet is still high above the bed.
    Frames(2);
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreOutsideThisCarsCheckingCollider(11));
}

}  // namespace
}  // namespace game::testing

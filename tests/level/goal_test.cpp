// Goal detection: the four kinds, the world 9 rules, and the goal dialog opening once.
#include "game/level/goal.h"

#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using GoalTest = LevelFixture;

// Vehicles: truck (11) with a part that has its own collider, van (25), two trailers
// (27), all far from the goal area so that only the reports written here count.
std::string GoalObjects() {
    // The goal's 4 by 4 trigger sits at x -200 while the pallets hang at x 100 and 110, so neither
    // starts in it. The two trailers share Id 27 on purpose: a case below depends on two different
    // objects that corner reports cannot tell apart.
    return TestVehicle("truck", 11, 0) + "," + TestVehicle("van", 25, 10) + "," + TestVehicle("trailer", 27, 20) +
           "," + TestVehicle("trailer2", 27, 30) + R"(,
        {"prefab": "PalletSpecial", "name": "p1", "position": [100, 40]},
        {"prefab": "PalletSpecial", "name": "p2", "position": [110, 40]},
        {"name": "goal", "position": [-200, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 4]}, {"type": "GoalScript"}]})";
}

// Tests built on this start a level, write item and vehicle state straight into the scripts, then
// either call the goal's trigger handler themselves or run a frame. Nothing has to be driven or
// lifted, so each rule is checked apart from the physics.
class GoalFixture : public LevelFixture {
protected:
    // `goalSet` must be a complete JSON object: it becomes the value of the "goal/GoalScript"
    // entry, and the leading comma joins that entry to the ones already in the set.
    void StartGoalLevel(int world, int level, const std::string& goalSet) {
        Start({.world = world,
               .level = level,
               .objects = GoalObjects(),
               .cars = R"("truck", "van", "trailer", "trailer2")",
               .current = "truck",
               .items = R"("p1", "p2")",
               .extraSet = R"(, "goal/GoalScript": )" + goalSet});
        // A part of the truck carrying its own collider.
        hy::GameObject* arm = app_->scene()->CreateObject("arm", Find("truck"));
        // This gives the truck a second collider on a child object. The goal must not take it for
        // the truck itself, which the "a part of the right vehicle" case checks.
        arm->AddComponent<hy::BoxCollider>();
    }
    GoalScript& Goal() { return *Get<GoalScript>("goal"); }
    // Replaces the item's whole list, so four values are needed, one for each corner. A value is
    // the Id of the vehicle whose load area holds that corner, and -1 means none.
    void Corners(const char* item, std::vector<int32_t> ids) {
        Get<BaseItemScript>(item)->ListOfCarIdsWhereCornersAreInside = std::move(ids);
    }
    // Two names are special: "arm" is looked up as a child of the truck, and "pallet" stands for
    // item p1. Other names are scene objects that must carry a collider themselves, since the
    // result is dereferenced without a check.
    const hy::Collider& ColliderOf(const char* name) {
        hy::GameObject* go = std::string(name) == "arm"      ? Find("truck")->FindChild("arm")
                             : std::string(name) == "pallet" ? Find("p1")
                                                             : Find(name);
        return *go->GetComponent<hy::Collider>();
    }
    bool GoalDialogShown() { return Get<hy::Image>("DlgGoalBG")->enabled(); }
};

struct KindACase {
    const char* what;
    int world, level;
    const char* set;  // GoalScript fields
    // Load area Ids for the four corners of each item, passed to Corners().
    std::vector<int32_t> p1, p2;
    // A name that ColliderOf() understands.
    const char* other;  // whose collider stays in the goal area
    bool reached;
};

// In W9L1 the corners {11, 11, 27, 27} and {27, 27, 27, 27} are all in the truck or the trailer,
// so the truck's arrival completes the level. The trailer arriving with the same load does not,
// and in W9L10 a single corner at 25, the van, is enough to refuse it.
TEST_F(GoalFixture, KindAVehicleInTheGoalWithItsLoad) {
    const char* single = R"({"scriptForGoalTriggerGO": "truck"})";
    const char* pair = R"({"scriptForGoalTriggerGO1": "truck", "scriptForGoalTriggerGO2": "trailer"})";
    const char* threeDistinct =
        R"({"scriptForGoalTriggerGO1": "truck", "scriptForGoalTriggerGO2": "trailer", "scriptForGoalTriggerGO3": "van"})";
    // The second and third vehicles both have Id 27 here. With p1 all in 11 and p2 all in 27 the
    // level is completed, while the same corners fail against `threeDistinct`, whose third vehicle
    // is the van with Id 25.
    const char* threeTrailers =
        R"({"scriptForGoalTriggerGO1": "truck", "scriptForGoalTriggerGO2": "trailer", "scriptForGoalTriggerGO3": "trailer2"})";
    const std::vector<KindACase> cases = {
        {"all corners in the truck", 1, 1, single, {11, 11, 11, 11}, {11, 11, 11, 11}, "truck", true},
        {"one corner outside", 1, 1, single, {11, 11, 11, 11}, {11, 11, -1, 11}, "truck", false},
        {"another vehicle in the goal", 1, 1, single, {11, 11, 11, 11}, {11, 11, 11, 11}, "van", false},
        {"a part of the right vehicle", 1, 1, single, {11, 11, 11, 11}, {11, 11, 11, 11}, "arm", false},
        {"an item in the goal", 1, 1, single, {11, 11, 11, 11}, {11, 11, 11, 11}, "pallet", false},
        {"W9L1 load over truck and trailer", 9, 1, pair, {11, 11, 27, 27}, {27, 27, 27, 27}, "truck", true},
        {"W9L1 the trailer is not the one to arrive", 9, 1, pair, {11, 11, 27, 27}, {27, 27, 27, 27}, "trailer",
         false},
        {"W9L10 a corner in the van", 9, 10, pair, {11, 11, 27, 27}, {27, 27, 25, 27}, "truck", false},
        {"W9L8 all in the truck", 9, 8, threeDistinct, {11, 11, 11, 11}, {11, 11, 11, 11}, "truck", true},
        {"W9L8 spread over the two others only", 9, 8, threeDistinct, {27, 27, 27, 27}, {25, 25, 25, 25}, "truck",
         false},
        {"W9L8 truck and one trailer, other Id", 9, 8, threeDistinct, {11, 11, 11, 11}, {27, 27, 27, 27}, "truck",
         false},
        {"W9L8 truck and trailers of one Id", 9, 8, threeTrailers, {11, 11, 11, 11}, {27, 27, 27, 27}, "truck", true},
        {"W9L3 single-vehicle rule", 9, 3, single, {11, 11, 11, 11}, {11, 11, 11, 11}, "truck", true},
        {"kind B level ignores the goal area", 1, 5, single, {11, 11, 11, 11}, {11, 11, 11, 11}, "truck", false},
    };
    // Each case starts its own level, so a goal reached in one cannot leave its flag or dialog
    // behind for the next.
    for (const KindACase& c : cases) {
        SCOPED_TRACE(c.what);
        StartGoalLevel(c.world, c.level, c.set);
        Corners("p1", c.p1);
        Corners("p2", c.p2);
        // The handler is called by hand, as if this collider were staying in the goal area. It
        // takes a non-const reference, hence the cast.
        Goal().OnTriggerStay(const_cast<hy::Collider&>(ColliderOf(c.other)));
        EXPECT_EQ(Goal().LevelCompleted, c.reached);
        EXPECT_EQ(GoalDialogShown(), c.reached);
    }
}

// The truck is already in the area when the last corner goes from -1 to 11. The check therefore
// has to be repeated on every stay; one made only on arrival would miss this order of events.
TEST_F(GoalFixture, KindAIsReachedInTheFirstStayAfterTheLastCornerEnters) {
    StartGoalLevel(1, 1, R"({"scriptForGoalTriggerGO": "truck"})");
    Corners("p1", {11, 11, 11, 11});
    Corners("p2", {11, -1, 11, 11});
    hy::Collider& truck = const_cast<hy::Collider&>(ColliderOf("truck"));
    Goal().OnTriggerStay(truck);
    EXPECT_FALSE(Goal().LevelCompleted);
    Corners("p2", {11, 11, 11, 11});
    Goal().OnTriggerStay(truck);
    EXPECT_TRUE(Goal().LevelCompleted);
}

// Kinds B, C and D are checked each frame.
struct FrameCase {
    const char* what;
    int world, level;
    bool p1Inside, p2Inside;
    // Written to ItemIsGrabbed of the truck and the van, which the level set below names as the
    // first and second goal vehicle.
    bool truckGrabbed, vanGrabbed;
    // Only p2 gets corner values; p1 keeps those it has after the level start.
    std::vector<int32_t> p2Corners;
    bool reached;
};

// For kind C, corner value 11 is the truck's own load area and blocks the goal in level 3-5, while
// 25 in level 9-9 belongs to the van and does not. The last case meets every condition of the
// other kinds, yet a kind A level stays open because no stay in the goal area is reported.
TEST_F(GoalFixture, KindsBCDAreCheckedEachFrame) {
    const std::vector<int32_t> out = {-1, -1, -1, -1};
    const std::vector<FrameCase> cases = {
        {"B: all in outlines, grab open", 1, 5, true, true, false, false, out, true},
        {"B: all in outlines, grab still holding", 1, 11, true, true, true, false, out, false},
        {"B: one item out of its outline", 2, 6, true, false, false, false, out, false},
        {"C: in outlines, load area empty", 3, 5, true, true, false, false, out, true},
        {"C: a corner still in the load area", 3, 5, true, true, false, false, {-1, 11, -1, -1}, false},
        {"C: a corner in another load area", 9, 9, true, true, false, false, {25, -1, -1, -1}, true},
        {"D: neither grab holds", 8, 12, true, true, false, false, out, true},
        {"D: the second grab holds", 8, 12, true, true, false, true, out, false},
        {"A level does not check each frame", 1, 1, true, true, false, false, out, false},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One set fills both the single vehicle field and the numbered pair, so the same scene
        // serves all the kinds in the table.
        StartGoalLevel(c.world, c.level,
                       R"({"scriptForGoalTriggerGO": "truck", "scriptForGoalTriggerGO1": "truck",
                           "scriptForGoalTriggerGO2": "van"})");
        Get<BaseItemScript>("p1")->IsInside = c.p1Inside;
        Get<BaseItemScript>("p2")->IsInside = c.p2Inside;
        Car("truck").ItemIsGrabbed = c.truckGrabbed;
        Car("van").ItemIsGrabbed = c.vanGrabbed;
        Corners("p2", c.p2Corners);
        // A single frame must be enough for the goal, the dialog and the run result to change
        // together.
        Frames(1);
        EXPECT_EQ(Goal().LevelCompleted, c.reached);
        EXPECT_EQ(GoalDialogShown(), c.reached);
        EXPECT_EQ(app_->result().kind == hy::RunResult::Kind::Goal, c.reached);
    }
}

// Worlds run from 1 to 9 and levels start at 1. World 5 has only 11 levels, so 5-12 has no goal
// although 8-12 has one.
TEST(GoalKinds, LevelsThatDoNotExistHaveNoGoal) {
    EXPECT_EQ(GoalKindOf(0, 1), GoalKind::None);
    EXPECT_EQ(GoalKindOf(10, 1), GoalKind::None);
    EXPECT_EQ(GoalKindOf(5, 12), GoalKind::None);
    EXPECT_EQ(GoalKindOf(4, 0), GoalKind::None);
    EXPECT_EQ(GoalKindOf(8, 12), GoalKind::D);
}

TEST_F(GoalFixture, TheGoalDialogOpensOnce) {
    StartGoalLevel(1, 5, R"({"scriptForGoalTriggerGO": "truck"})");
    Get<BaseItemScript>("p1")->IsInside = true;
    Get<BaseItemScript>("p2")->IsInside = true;
    Frames(1);
    ASSERT_TRUE(Goal().LevelCompleted);
    // The first opening did store progress, so finding the key missing at the end means something.
    EXPECT_EQ(hy::Prefs::GetInt("HighestLevelPassedWorld1"), 5);
    // Were the dialog opened again, it would store progress again.
    hy::Prefs::DeleteKey("HighestLevelPassedWorld1");
    hy::Prefs::DeleteKey("BestTimeWorld1Level5");
    // The goal condition still holds during these frames, so the check that runs each frame has
    // ten chances to open the dialog again. The direct call after them tries the same without the
    // frame loop.
    Frames(10);
    Goal().IsGoalReachedAndGrabReleased();
    EXPECT_FALSE(hy::Prefs::HasKey("HighestLevelPassedWorld1"));
    EXPECT_FALSE(hy::Prefs::HasKey("BestTimeWorld1Level5"));
}

}  // namespace
}  // namespace game::testing

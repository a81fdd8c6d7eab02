// The shipped test scenes, played from their replays the way the headless runner plays
// them (1/30 s a frame), with checks on the way to each goal.
#include <cmath>
#include <string>

#include "game/level/base_item.h"
#include "game/vehicles/caterpillar.h"
#include "game/vehicles/forklift.h"
#include "game/vehicles/trailer.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace vehicles2 {
namespace {

class Replay2Test : public game::testing::VehicleFixture {
protected:
    float X(const std::string& path) { return Find(path)->transform().Position().x; }
    float Y(const std::string& path) { return Find(path)->transform().Position().y; }
    // Ids of the load areas that hold the item's four corners.
    std::vector<int32_t> Corners(const std::string& item) {
        return Get<game::BaseItemScript>(item)->ListOfCarIdsWhereCornersAreInside;
    }
    bool AllCornersIn(const std::string& item, int32_t id) {
        for (int32_t c : Corners(item))
            if (c != id) return false;
        return true;
    }
};

// The forklift carries the pallet raised on its fork (it counts as loaded on the fork),
// and leaves it in the truck's bed.
TEST_F(Replay2Test, ForkliftLiftsThePalletOntoTheTruck) {
    StartReplay("TestForklift");
    RunTo(5);
    EXPECT_TRUE(AllCornersIn("pallet", 8)) << "on the lowered fork";
    const float palletY0 = Y("pallet");
    RunTo(86);
    EXPECT_GT(Y("pallet"), palletY0 + 1.8f) << "lifted";
    EXPECT_TRUE(AllCornersIn("pallet", 8)) << "the checking collider rose with the fork";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_TRUE(AllCornersIn("pallet", 11));
    const float truckX = X("truck/Body");
    EXPECT_GT(X("pallet"), truckX - 2.4f) << "inside the bed, past the tailgate";
    EXPECT_LT(X("pallet"), truckX + 0.9f);
    EXPECT_LT(X("forklift/Body"), truckX - 2.5f) << "the forklift stayed behind the truck";
    EXPECT_LT(std::fabs(Find("forklift/Body")->transform().Rotation()), 10.0f);
}

// The tractor tows the loaded trailer into the goal area; the door latched on the way.
TEST_F(Replay2Test, TractorTowsTheLoadedTrailerToTheGoal) {
    StartReplay("TestTractor");
    auto* door = Get<game::TrailerBackDoorScript>("trailer/BackDoor");
    ASSERT_NE(door, nullptr);
    RunTo(45);
    EXPECT_TRUE(door->closed);
    EXPECT_TRUE(AllCornersIn("crate", 27));
    const float trailerX0 = X("trailer/Body");
    const float gap0 = X("tractor/Body") - trailerX0;
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_GT(X("trailer/Body"), trailerX0 + 15.0f) << "towed";
    EXPECT_NEAR(X("tractor/Body") - X("trailer/Body"), gap0, 0.3f) << "still hitched";
    EXPECT_TRUE(AllCornersIn("crate", 27)) << "the load rode along";
    EXPECT_TRUE(door->closed);
    const float goalX = X("Goal");
    // (the goal area is 9 m wide; the tractor's body reaches about 1.9 m ahead of its origin)
    EXPECT_GT(X("tractor/Body") + 1.9f, goalX - 4.5f) << "in the goal area";
}

// The caterpillar scoops the stone into its bucket, carries it high above the ground to
// the truck and tips it into the bed.
TEST_F(Replay2Test, CaterpillarCarriesTheStoneInItsBucket) {
    StartReplay("TestCaterpillar");
    auto* cat = Get<game::CaterpillarBaseScript>("caterpillar");
    RunTo(5);
    const float stoneY0 = Y("stone");
    // After the scoop, the curl and the lift the stone rides in the bucket: high up, and
    // moving with it as the loader drives to the truck.
    RunTo(240);
    EXPECT_GT(Y("stone"), stoneY0 + 2.5f);
    const float offset = X("stone") - cat->Grab->transform().Position().x;
    EXPECT_GT(offset, 0.0f);
    EXPECT_LT(offset, 1.4f) << "within the bucket";
    RunTo(320);
    EXPECT_GT(Y("stone"), stoneY0 + 2.5f);
    EXPECT_NEAR(X("stone") - cat->Grab->transform().Position().x, offset, 0.4f) << "carried along";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_TRUE(AllCornersIn("stone", 11));
    EXPECT_LT(X("caterpillar/Body"), X("truck/Body") - 3.0f) << "the loader stayed behind the truck";
}

// The bulldozer pushes the log along the yard and over its edge into the truck's bed, and
// stops short of the edge itself.
TEST_F(Replay2Test, BulldozerPushesTheLogIntoTheTruck) {
    StartReplay("TestBulldozer");
    RunTo(5);
    const float logX0 = X("log");
    RunTo(60);
    EXPECT_GT(X("log"), logX0 + 0.5f) << "pushed by the blade";
    EXPECT_GT(Y("log"), 2.0f) << "along the yard";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_TRUE(AllCornersIn("log", 11));
    EXPECT_LT(Y("log"), 2.0f) << "down in the bed";
    EXPECT_GT(Y("bulldozer/Body"), 2.5f) << "the bulldozer is still up on the yard";
}

}  // namespace
}  // namespace vehicles2

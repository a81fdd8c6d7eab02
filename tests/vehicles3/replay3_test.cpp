// The excavators' test scenes played from their shipped replays, as the headless runner
// plays them: the grab excavator scoops a stone into the truck, the excavator with hook
// and the telescope lift an item into the truck's bed and let it go there, the wrecking
// ball cracks and then breaks a concrete block.
#include <cmath>


#include "game/level/base_item.h"
#include "game/scenery/concrete_block.h"
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/excavator_wrecking_ball.h"
#include "game/vehicles/hook_grab.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace vehicles3 {
namespace {

constexpr int32_t kTruck = 11;

class Replay3Test : public game::testing::VehicleFixture {
protected:
    float Y(const char* name) { return Find(name)->transform().Position().y; }
    void CarriesIntoTheTruck(const char* scene, const char* vehicle, const char* itemName, bool telescope);
};

TEST_F(Replay3Test, GrabExcavatorScoopsTheStoneIntoTheTruck) {
    StartReplay("TestExcavatorGrab");
    auto* ex = Get<game::ExcavatorWithGrabScript>("excavator");
    ASSERT_NE(ex, nullptr);
    float highest = 0.0f;
    while (app_->result().kind == hy::RunResult::Kind::None && hy::Time::frameCount < 900) {
        ReplayFrame();
        highest = std::max(highest, Y("stone"));
    }
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
    EXPECT_GT(highest, 3.0f) << "the stone was lifted over the tailgate in the bucket";
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(kTruck));
    EXPECT_FALSE(ex->ItemIsGrabbed) << "the grab holds by its shape only";
}

// A hook replay: the item hangs on the hook during the carry (and, on the telescope, shows
// IsGrabbed), is let go in the bed and stays there; the excavator backs away.
void Replay3Test::CarriesIntoTheTruck(const char* scene, const char* vehicle, const char* itemName, bool telescope) {
    StartReplay(scene);
    auto* ex = Get<game::ExcavatorBaseScript>(vehicle);
    auto* item = Get<game::BaseItemScript>(itemName);
    ASSERT_TRUE(ex && item);
    int heldFrames = 0, grabbedFrames = 0;
    float highest = 0.0f;
    const int64_t end = LastEventFrame() + 30;
    while (hy::Time::frameCount < end) {
        ReplayFrame();
        if (ex->ItemIsGrabbed) {
            ++heldFrames;
            highest = std::max(highest, Y(itemName));
        }
        grabbedFrames += item->IsGrabbed ? 1 : 0;
    }
    EXPECT_GT(heldFrames, 100);
    EXPECT_GT(highest, 2.2f) << "carried over the tailgate";
    EXPECT_EQ(grabbedFrames, telescope ? heldFrames : 0);
    EXPECT_FALSE(ex->ItemIsGrabbed) << "let go in the bed";
    EXPECT_FALSE(item->IsGrabbed);
    EXPECT_EQ(ex->Grab->GetComponent<game::HookGrabBaseScript>()->joint(), nullptr);
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(kTruck));
    const float turn = std::fabs(std::remainder(Find(itemName)->transform().Rotation(), 90.0f));
    EXPECT_LT(turn, 20.0f) << "standing on a side in the bed";
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::None) << "no goal in these scenes";
}

TEST_F(Replay3Test, ExcavatorWithHookLiftsTheCrateIntoTheTruck) {
    CarriesIntoTheTruck("TestExcavatorHook", "excavatorWithHook", "crate", false);
}

TEST_F(Replay3Test, TelescopeLiftsTheBarrelIntoTheTruck) {
    CarriesIntoTheTruck("TestTelescope", "excavatorWithTelescope", "barrel", true);
}

// The ball hits the top block of the column twice, each time with a medium hit (a whip of
// the stick while driving at top speed): the first cracks it, the second breaks it; the
// other blocks stay whole and the machine stays upright.
TEST_F(Replay3Test, WreckingBallCracksThenBreaksAConcreteBlock) {
    StartReplay("TestWreckingBall");
    auto* wb = Get<game::ExcavatorWithWreckingBallScript>("excavatorWithWreckingBall");
    ASSERT_NE(wb, nullptr);
    auto* top = Get<game::BetoniHarkkoExplodingScript>("block6");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->WreckingBall.Get(), wb->Grab.Get());
    hy::Rigidbody* ball = wb->Grab->rigidbody();
    // The ball's speed just before the frame in which the block cracked, and broke.
    float crackSpeed = 0.0f, breakSpeed = 0.0f;
    const int64_t end = LastEventFrame() + 30;
    while (hy::Time::frameCount < end) {
        const hy::Vec2 v = ball->velocity();
        const bool cracked = top->Phase1, broken = top->ItemIsDestroyed;
        ReplayFrame();
        if (top->Phase1 && !cracked) crackSpeed = std::hypot(v.x, v.y);
        if (top->ItemIsDestroyed && !broken) breakSpeed = std::hypot(v.x, v.y);
    }
    ASSERT_TRUE(top->Phase1);
    EXPECT_TRUE(top->Phase2);
    ASSERT_TRUE(top->ItemIsDestroyed) << "the second hit broke it";
    EXPECT_GT(crackSpeed, game::BetoniHarkkoExplodingScript::kCrackSpeed);
    EXPECT_LE(crackSpeed, game::BetoniHarkkoExplodingScript::kBreakSpeed) << "a medium hit cracks it";
    EXPECT_GT(breakSpeed, game::BetoniHarkkoExplodingScript::kCrackSpeed);
    EXPECT_LE(breakSpeed, game::BetoniHarkkoExplodingScript::kBreakSpeed) << "and a second medium hit breaks it";
    for (const char* name : {"block1", "block2", "block3", "block4", "block5"})
        EXPECT_FALSE(Get<game::BetoniHarkkoExplodingScript>(name)->ItemIsDestroyed) << name;
    EXPECT_LT(std::fabs(wb->Car->transform().Rotation()), 10.0f);
}

}  // namespace
}  // namespace vehicles3

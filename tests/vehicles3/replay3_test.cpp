// The excavators' test scenes played from their shipped replays, as the headless runner
// plays them: the grab excavator scoops a stone into the truck, the excavator with hook
// and the telescope lift an item into the truck's bed and let it go there, the wrecking
// ball swings into the stack of blocks.
#include <cmath>

#include "game/level/base_item.h"
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/excavator_wrecking_ball.h"
#include "game/vehicles/hook_grab.h"
#include "tests/vehicles3/excavator_fixture.h"

namespace vehicles3 {
namespace {

constexpr int32_t kTruck = 11;

class Replay3Test : public ExcavatorTest {
protected:
    float Y(const char* name) { return Find(name)->transform().Position().y; }
    void CarriesIntoTheTruck(const char* scene, const char* vehicle, const char* itemName, bool telescope);
};

TEST_F(Replay3Test, GrabExcavatorScoopsTheStoneIntoTheTruck) {
    StartReplay("TestExcavatorGrab");
    auto* ex = Script<game::ExcavatorWithGrabScript>("excavator");
    ASSERT_NE(ex, nullptr);
    float highest = 0.0f;
    while (app_->result().kind == hy::RunResult::Kind::None && hy::Time::frameCount < 900) {
        ReplayFrame();
        highest = std::max(highest, Y("stone"));
    }
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
    EXPECT_GT(highest, 3.0f) << "the stone was lifted over the tailgate in the bucket";
    EXPECT_TRUE(Level().CheckIfAllItemsAreInsideThisCarsCheckingCollider(kTruck));
    EXPECT_FALSE(ex->ItemIsGrabbed) << "the grab holds by its shape only";
}

// A hook replay: the item hangs on the hook during the carry (and, on the telescope, shows
// IsGrabbed), is let go in the bed and stays there; the excavator backs away.
void Replay3Test::CarriesIntoTheTruck(const char* scene, const char* vehicle, const char* itemName, bool telescope) {
    StartReplay(scene);
    auto* ex = Script<game::ExcavatorBaseScript>(vehicle);
    auto* item = Script<game::BaseItemScript>(itemName);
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
    EXPECT_TRUE(Level().CheckIfAllItemsAreInsideThisCarsCheckingCollider(kTruck));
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

// The ball hits the top of the stack at speed (the whip while driving gives a medium hit,
// which cracks a concrete block) and knocks the top block off; the machine stays upright.
TEST_F(Replay3Test, WreckingBallKnocksTheTopBlockOff) {
    StartReplay("TestWreckingBall");
    auto* wb = Script<game::ExcavatorWithWreckingBallScript>("excavatorWithWreckingBall");
    ASSERT_NE(wb, nullptr);
    hy::Rigidbody* ball = wb->Grab->rigidbody();
    hy::Collider& top = *Find("block3")->GetComponent<hy::Collider>();
    float hit = 0.0f;
    hy::Vec2 before{};
    const int64_t end = LastEventFrame() + 30;
    while (hy::Time::frameCount < end) {
        before = ball->velocity();
        ReplayFrame();
        if (hit == 0.0f && Touching(*wb->Grab, top)) hit = std::hypot(before.x, before.y);
    }
    EXPECT_GT(hit, 9.0f) << "a medium hit or harder";
    EXPECT_GT(Find("block3")->transform().Position().x, 0.0f) << "the top block flew off the stack";
    EXPECT_NEAR(Find("block1")->transform().Position().x, -1.5f, 0.2f) << "the bottom block stays";
    EXPECT_LT(std::fabs(wb->Car->transform().Rotation()), 10.0f);
    EXPECT_FALSE(wb->GrabIsCollidingPreventDistanceMovement) << "the ball hangs free again";
}

}  // namespace
}  // namespace vehicles3

// The mechanism test scenes played from their replays, with checks on the way to each end.
#include "game/level/bridge_outline.h"
#include "game/scenery/bridge_manager.h"
#include "game/scenery/concrete_block.h"
#include "game/scenery/explosives.h"
#include "game/scenery/hinged_part.h"
#include "game/scenery/stone_wall.h"
#include "tests/scenery/scenery_fixture.h"

namespace scenery_tests {
namespace {

using SceneryReplayTest = SceneryTest;

// Four whips: each wall block cracks, then breaks; the upper one drops into the lower's
// place in between; the wall manager then opens the gate and the truck reaches the goal.
TEST_F(SceneryReplayTest, TheWreckingBallBringsTheStoneWallDown) {
    StartReplay("TestStoneWall");
    auto* lower = Get<game::BetoniHarkkoExplodingScript>("block1");
    auto* upper = Get<game::BetoniHarkkoExplodingScript>("block2");
    auto* wall = Get<game::StoneWallManagerScript>("StoneWall");
    const float upperY = T("block2").Position().y;
    bool lowerCrackedWhole = false, upperCrackedAfterDrop = false;
    while (!upper->ItemIsDestroyed && app_->result().kind == hy::RunResult::Kind::None && hy::Time::frameCount < 1500) {
        Frames(1);
        if (lower->Phase1 && !lower->ItemIsDestroyed) lowerCrackedWhole = true;
        if (upper->Phase1 && !upper->ItemIsDestroyed && T("block2").Position().y < upperY - 0.4f)
            upperCrackedAfterDrop = true;
        if (!lower->ItemIsDestroyed) {
            EXPECT_FALSE(upper->Phase1) << "the upper block is out of reach until it drops";
        }
    }
    EXPECT_TRUE(lowerCrackedWhole) << "a medium hit cracks first";
    EXPECT_TRUE(lower->ItemIsDestroyed);
    EXPECT_TRUE(upperCrackedAfterDrop);
    ASSERT_TRUE(upper->ItemIsDestroyed);
    Frames(1);
    EXPECT_TRUE(wall->WallIsDown);
    EXPECT_EQ(wall->BlocksDestroyed, 2);
    EXPECT_EQ(Tm().DlgCurrentText, wall->WallDownText);
    EXPECT_TRUE(Get<game::LevelBarrierScript>("gate")->IsOpen);
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_FALSE(Cam().CameraIsShaking) << "broken blocks do not end the level";
}

// Both pieces pushed end to end into their outlines: the manager's hint, the drawbridge
// down, the truck over both.
TEST_F(SceneryReplayTest, TheBulldozerBuildsTheBridge) {
    StartReplay("TestBridge");
    auto* bm = Get<game::BridgeManagerScript>("BridgeManager");
    auto* o1 = Get<game::BridgePart1OutlineScript>("outline1");
    auto* o2 = Get<game::BridgePart2OutlineScript>("outline2");
    while (!bm->BridgeIsBuilt && hy::Time::frameCount < 400) Frames(1);
    ASSERT_TRUE(bm->BridgeIsBuilt);
    EXPECT_TRUE(o1->BridgePart1IsInPlace);
    EXPECT_TRUE(o2->BridgePart2IsInPlace);
    EXPECT_EQ(Get<hy::SpriteRenderer>("outline1")->sprite.name, "outline-bridge-green");
    EXPECT_EQ(Tm().DlgCurrentText, game::BridgeHintsOf(1, 6).built);
    auto* drawbridge = Get<game::MovableBridgePartScript>("drawbridge");
    EXPECT_TRUE(drawbridge->IsOpen);
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_TRUE(drawbridge->AtRest());
    EXPECT_GT(Find("truck")->FindChild("Body")->transform().Position().x, -2.0f) << "over the drawbridge and the new bridge";
}

// Driven gently, both crates arrive.
TEST_F(SceneryReplayTest, ExplosivesArriveWhenDrivenGently) {
    StartReplay("TestExplosives");
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_FALSE(Get<game::ExplosiveItemScript>("tnt")->ItemIsDestroyed);
    EXPECT_FALSE(Get<game::ExplosiveItemScript>("tntSpecial")->ItemIsDestroyed);
}

// Backed into the wall, the touchy special crate goes off and the run ends in the fail dialog.
TEST_F(SceneryReplayTest, ExplosivesBlowUpOnAKnock) {
    StartReplay("TestExplosivesCrash");
    auto* special = Get<game::ExplosiveItemScript>("tntSpecial");
    while (!special->ItemIsDestroyed && hy::Time::frameCount < 400) Frames(1);
    ASSERT_TRUE(special->ItemIsDestroyed);
    EXPECT_FALSE(Car("truck").InputEnabled);
    EXPECT_FALSE(FailDialogShown());
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Fail);
    EXPECT_TRUE(FailDialogShown());
}

}  // namespace
}  // namespace scenery_tests

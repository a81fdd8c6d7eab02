// Features that a level designer switches on from scene data alone, each proven in a
// shipped test scene played from its replay (1/30 s a frame, as the headless runner
// plays it), and the prefabs' tow hitches on a real Box2D world.
#include <cmath>
#include <functional>
#include <string>

#include "game/hud/touch_manager.h"
#include "game/level/base_item.h"
#include "game/level/check_for_game_over.h"
#include "game/scenery/camera_script.h"
#include "game/vehicles/drone.h"
#include "game/vehicles/trailer.h"
#include "platform/ui/ui.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace scenedata {
namespace {

using game::testing::Placement;

class SceneDataTest : public game::testing::VehicleFixture {
protected:
    hy::Vec2 Pos(const std::string& path) { return Find(path)->transform().Position().xy(); }
    float X(const std::string& path) { return Pos(path).x; }
    float Y(const std::string& path) { return Pos(path).y; }
    float CameraY() { return Y("Main Camera"); }
    game::BaseItemScript* Item(const std::string& name) { return Get<game::BaseItemScript>(name); }
    bool AllCornersIn(const std::string& item, int32_t id) {
        const auto& ids = Item(item)->ListOfCarIdsWhereCornersAreInside;
        if (ids.empty()) return false;
        for (int32_t c : ids)
            if (c != id) return false;
        return true;
    }
    bool AnyCornerIn(const std::string& item, int32_t id) {
        for (int32_t c : Item(item)->ListOfCarIdsWhereCornersAreInside)
            if (c == id) return true;
        return false;
    }
    // The world point of a trailer's drawbar eye (its body's hinge anchor).
    hy::Vec2 Eye(const std::string& trailer) {
        hy::GameObject* body = Find(trailer + "/Body");
        return body->transform().TransformPoint(body->GetComponent<hy::HingeJoint>()->anchor);
    }
    // Runs replay frames until `done` holds (false: the run ended or `maxFrames` passed).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1800) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (app_->result().kind != hy::RunResult::Kind::None) return false;
            app_->RunFrame(kReplayDt);
        }
        return done();
    }
    bool Active(const std::string& path) {
        hy::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
};

// The level offers the red button; pressing it removes the controlled van, the truck
// takes over in slot 1 and the button goes, since one vehicle is left.
TEST_F(SceneDataTest, DestroyButtonRemovesTheControlledVehicle) {
    StartReplay("TestDestroy");
    RunTo(2);
    game::TouchManagerScript& tm = Tm();
    ASSERT_TRUE(tm.BtnDestroy);
    EXPECT_TRUE(tm.BtnDestroy->activeInHierarchy()) << "offered by the scene";
    EXPECT_EQ(tm.BtnDestroy->GetComponent<hy::RectTransform>()->anchoredPosition.x, 232.0f) << "two car buttons";
    auto* van = Get<game::BaseCarScript>("van");
    EXPECT_TRUE(van->InputEnabled);
    const float van0 = X("van/Body");
    float vanMin = van0, vanLast = van0;
    ASSERT_TRUE(RunUntil([&] {
        if (!Active("van")) return true;
        vanLast = X("van/Body");
        vanMin = std::min(vanMin, vanLast);
        return false;
    }, 400)) << "the replay presses the red button";
    EXPECT_LT(vanMin, van0 - 1.0f) << "the van backed up";
    EXPECT_GT(vanLast, vanMin + 2.0f) << "and drove forward before it went";
    auto& level = Ltm();
    ASSERT_EQ(level.ListOfActiveCarGameObjects.size(), 1u);
    EXPECT_EQ(level.ListOfActiveCarGameObjects.front().Get(), Find("truck"));
    EXPECT_TRUE(Get<game::BaseCarScript>("truck")->InputEnabled);
    EXPECT_FALSE(tm.BtnVan->gameObject()->activeInHierarchy());
    const hy::Vec2 slot = tm.BtnTruck->gameObject()->GetComponent<hy::RectTransform>()->anchoredPosition;
    EXPECT_EQ(slot.x, 80.0f);
    EXPECT_EQ(slot.y, -40.0f);
    EXPECT_FALSE(tm.BtnDestroy->activeInHierarchy()) << "one vehicle left";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_TRUE(AllCornersIn("crate", 11));
}

// The pit's floor carries a detector: the truck that falls in ends the level through the
// fail dialog, once, without reloading a scene behind the dialog.
TEST_F(SceneDataTest, FailureDetectorOnThePitFloorEndsTheLevel) {
    StartReplay("TestFailure");
    auto* detector = Get<game::CheckForGameOver2D>("PitFloor");
    ASSERT_NE(detector, nullptr);
    RunTo(100);
    EXPECT_EQ(detector->CollisionDuration, 0.0f) << "nothing touches it on the road";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Fail);
    EXPECT_EQ(app_->result().reason, "fail-dialog");
    EXPECT_TRUE(detector->IsGameOver);
    EXPECT_GE(detector->CollisionDuration, detector->TimeToGameOver);
    EXPECT_TRUE(Tm().LoadThisOnlyOnce1);
    EXPECT_TRUE(Tm().DlgFailBGImg->enabled());
    EXPECT_TRUE(app_->pendingScene().empty());
    EXPECT_FALSE(Get<game::BaseCarScript>("truck")->InputEnabled);
    EXPECT_LT(Y("truck/Body"), -1.5f) << "in the pit";
}

// World 9 level 8: the flipped truck tows two flipped trailers by name alone. Each
// drawbar eye sits on the hitch in front of it; they stay hitched to the goal.
TEST_F(SceneDataTest, TruckTowsTwoTrailersFacingLeft) {
    StartReplay("TestTrailers");
    RunTo(1);
    for (auto [trailer, hitch] : {std::pair{"trailer1", "truck/Body/Hitch"}, {"trailer2", "trailer1/Body/Hitch"}}) {
        SCOPED_TRACE(trailer);
        const hy::Vec2 eye = Eye(trailer), at = Pos(hitch);
        EXPECT_NEAR(eye.x, at.x, 0.02f);
        EXPECT_NEAR(eye.y, at.y, 0.02f);
        EXPECT_LT(eye.x, X(std::string(trailer) + "/Body")) << "the drawbar points left, at the vehicle in front";
        EXPECT_TRUE(Find(std::string(trailer) + "/Body")->GetComponent<hy::HingeJoint>()->enabled());
    }
    const float gap1 = X("trailer1/Body") - X("truck/Body"), gap2 = X("trailer2/Body") - X("trailer1/Body");
    const float x0 = X("trailer2/Body");
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_LT(X("trailer2/Body"), x0 - 25.0f) << "towed";
    EXPECT_NEAR(X("trailer1/Body") - X("truck/Body"), gap1, 0.3f) << "still hitched";
    EXPECT_NEAR(X("trailer2/Body") - X("trailer1/Body"), gap2, 0.3f) << "still hitched";
    EXPECT_TRUE(AllCornersIn("stone1", 24));
    EXPECT_TRUE(AllCornersIn("stone2", 27));
    EXPECT_TRUE(AllCornersIn("stone3", 27));
    for (const char* t : {"trailer1/Body", "trailer2/Body"})
        EXPECT_LT(std::fabs(Find(t)->transform().Rotation()), 5.0f) << t << " stands level";
}

TEST_F(SceneDataTest, BigTruckTowsItsTrailer) {
    StartReplay("TestTrailerBigTruck");
    RunTo(1);
    EXPECT_NEAR(Eye("trailer").x, X("bigTruck/Body/Hitch"), 0.02f);
    const float gap = X("bigTruck/Body") - X("trailer/Body");
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_NEAR(X("bigTruck/Body") - X("trailer/Body"), gap, 0.3f);
    EXPECT_TRUE(AllCornersIn("crate1", 0));
    EXPECT_TRUE(AllCornersIn("crate2", 27));
}

// Every towing prefab carries its hitch: a trailer named behind it couples there and
// stands level on flat ground, facing the same way; a trailer named behind a vehicle
// without a hitch stays uncoupled.
TEST_F(SceneDataTest, EveryTowingPrefabHitchesATrailerLevel) {
    const char* towing[] = {"Truck", "LongTruck", "BigTruck", "Tractor", "Trailer"};
    for (const char* base : towing)
        for (bool flipped : {false, true}) {
            const std::string prefab = std::string(base) + (flipped ? "Flipped" : "");
            SCOPED_TRACE(prefab);
            const std::string trailer = flipped ? "TrailerFlipped" : "Trailer";
            // Placed only roughly: the hitch puts the trailer where it belongs.
            Enter({{prefab, "tow", 0.0f, 0.0f},
                   {trailer, "trailer", flipped ? 8.0f : -8.0f, 0.5f, R"("set": {"TrailerScript": {"TowedBy": "tow"}})"}},
                  {.world = 9, .level = 1, .others = {"trailer"}});
            const hy::Vec2 eye = Eye("trailer"), at = Pos("tow/Body/Hitch");
            EXPECT_NEAR(eye.x, at.x, 0.05f);
            EXPECT_NEAR(eye.y, at.y, 0.05f);
            Frames(100);
            EXPECT_LT(std::fabs(Find("trailer/Body")->transform().Rotation()), 3.0f) << "level";
            EXPECT_NEAR(Y("trailer/Wheel0"), 0.48f, 0.08f) << "on its wheel";
            EXPECT_NEAR(Eye("trailer").x, X("tow/Body/Hitch"), 0.05f) << "coupled";
            EXPECT_EQ(X("trailer/Body") < X("tow/Body"), !flipped) << "behind the vehicle";
        }
    Enter({{"Van", "van", 0.0f, 0.0f}, {"Trailer", "trailer", -6.0f, 0.0f, R"("set": {"TrailerScript": {"TowedBy": "van"}})"}},
          {.world = 9, .level = 1, .others = {"trailer"}});
    EXPECT_FALSE(Find("trailer/Body")->GetComponent<hy::HingeJoint>()->enabled()) << "the van has no hitch";
}

// World 5 level 10 (kind C) with the flipped loaders: the tractor's and the loader's arms
// and buckets move mirrored, and the forklift lifts the open pallet from the ground with
// the crate on it; the goal waits until the fork has left them in their outlines.
TEST_F(SceneDataTest, FlippedLoadersAndTheOpenPallet) {
    StartReplay("TestFlippedLoaders");
    RunTo(12);
    EXPECT_LT(X("tractor/Grab"), X("tractor/Body")) << "the tractor's loader reaches left";
    EXPECT_LT(X("caterpillar/Grab"), X("caterpillar/Body"));
    const float tractorGrab0 = Y("tractor/Grab"), catGrab0 = Y("caterpillar/Grab");
    RunTo(56);  // arm up
    EXPECT_GT(Y("tractor/Grab"), tractorGrab0 + 1.0f);
    RunTo(86);  // bucket curled back (clockwise, as the mirror of the tractor facing right)
    EXPECT_LT(Find("tractor/Grab")->transform().Rotation(), -45.0f);
    const float tractorX = X("tractor/Body");
    RunTo(196);  // forward is left
    EXPECT_LT(X("tractor/Body"), tractorX - 1.0f);
    RunTo(345);
    EXPECT_GT(Y("caterpillar/Grab"), catGrab0 + 1.0f);
    RunTo(375);
    EXPECT_LT(Find("caterpillar/Grab")->transform().Rotation(), -45.0f);

    const float palletY0 = Y("pallet");
    EXPECT_NEAR(palletY0, 0.17f, 0.03f) << "the pallet stands on the ground";
    // Lifted: the fork came in under the deck, and the crate rides on top.
    ASSERT_TRUE(RunUntil([&] { return Y("pallet") > palletY0 + 0.2f; }, 700));
    const float cratePalletDx = X("crate") - X("pallet"), cratePalletDy = Y("crate") - Y("pallet");
    EXPECT_NEAR(cratePalletDy, 0.59f, 0.03f) << "the crate sits on the deck";
    EXPECT_TRUE(AllCornersIn("pallet", 21)) << "on the fork";
    // Carried left and set down; the crate kept its place on the deck all the way.
    float worst = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
        worst = std::max(worst, std::fabs(X("crate") - X("pallet") - cratePalletDx));
        EXPECT_NEAR(Y("crate") - Y("pallet"), cratePalletDy, 0.05f);
        return Item("pallet")->IsInside && Item("crate")->IsInside && Y("pallet") < palletY0 + 0.03f;
    }, 600));
    EXPECT_LT(worst, 0.1f);
    EXPECT_FALSE(Tm().LevelCompleted) << "kind C: the fork is still under the pallet";
    EXPECT_TRUE(AnyCornerIn("pallet", 21));
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_FALSE(AnyCornerIn("pallet", 21));
    EXPECT_FALSE(AnyCornerIn("crate", 21));
    EXPECT_GT(X("forklift/Lift"), X("pallet") + 1.0f) << "backed away";
}

// World 8 level 12 (kind D) with the flipped excavators: the telescope reaches left, the
// wrecking ball swings left, and the goal waits for the hook to let the crate go in its
// outline.
TEST_F(SceneDataTest, FlippedExcavatorsAndKindD) {
    StartReplay("TestFlippedExcavators");
    RunTo(16);
    const std::string ball = "vFlippedExcavatorWithWreckingBall", tele = "vFlippedExcavatorWithTelescope",
                      hook = "vFlippedExcavatorWithHook";
    const hy::Vec2 ball0 = Pos(ball + "/Grab");
    RunTo(106);  // jib swung left
    EXPECT_LT(X(ball + "/Grab"), ball0.x - 2.0f);
    EXPECT_GT(Y(ball + "/Grab"), ball0.y + 2.0f);
    RunTo(175);
    const float tele0 = X(tele + "/Grab");
    EXPECT_LT(tele0, X(tele + "/Body"));
    RunTo(235);  // tube out
    EXPECT_LT(X(tele + "/Grab"), tele0 - 1.5f);
    auto* hooker = Get<game::BaseCarScript>(hook);
    ASSERT_TRUE(RunUntil([&] { return hooker->ItemIsGrabbed; }, 700));
    const float crate0 = X("crate");
    ASSERT_TRUE(RunUntil([&] { return Item("crate")->IsInside && Y("crate") < 0.7f; }, 600));
    EXPECT_TRUE(hooker->ItemIsGrabbed);
    EXPECT_LT(X("crate"), crate0 - 2.0f) << "carried left";
    EXPECT_FALSE(Tm().LevelCompleted) << "kind D: the hook still holds the crate";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_FALSE(hooker->ItemIsGrabbed);
    EXPECT_TRUE(Item("crate")->IsInside);
}

// World 8 level 6: the hit on the layer Siipiratas destroys the drone, the camera shakes
// and the fail dialog opens.
TEST_F(SceneDataTest, DroneCrashesIntoTheBeam) {
    StartReplay("TestDroneCrash");
    auto* drone = Get<game::DroneScript>("drone");
    ASSERT_TRUE(RunUntil([&] { return drone->IsDestroyed; }, 300));
    EXPECT_TRUE(Get<game::CameraScript>("Main Camera")->CameraIsShaking);
    EXPECT_FALSE(drone->InputEnabled);
    EXPECT_FALSE(drone->DJ2D->enabled()) << "the wire is gone";
    const float hookY = Y("drone/Grab");
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::None) << "the dialog waits for the shake";
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Fail);
    EXPECT_EQ(app_->result().reason, "fail-dialog");
    // The hook, invisible and without its collider, left the simulation rather than
    // falling through the ground and on out of the world.
    for (int i = 0; i < 300; ++i) app_->RunFrame(kReplayDt);  // the dialog stays open
    EXPECT_FALSE(drone->Grab->rigidbody()->enabled());
    EXPECT_NEAR(Y("drone/Grab"), hookY, 0.5f);
}

// World 7 level 2: over the high wall the camera stops at 14 m; near the ground it
// follows the drone's own height.
TEST_F(SceneDataTest, DroneCameraStopsAtFourteenMetres) {
    StartReplay("TestDroneHeight");
    ASSERT_TRUE(RunUntil([&] { return Y("drone") > 19.0f; }, 400));
    RunTo(hy::Time::frameCount + 60);
    EXPECT_GT(Y("drone"), 18.0f);
    EXPECT_NEAR(CameraY(), 14.0f, 0.3f);
    ASSERT_EQ(RunToResult(), hy::RunResult::Kind::Goal);
    EXPECT_LT(Y("drone"), 7.0f);
    EXPECT_LT(CameraY(), 9.0f) << "down with the drone";
}

// World 5 level 5: the camera keeps its floor of 11 m under the crane while the hook
// works near the ground (the same replay as world 1 level 4, where the floor is 8).
TEST_F(SceneDataTest, CraneCameraKeepsItsFloor) {
    StartReplay("TestCraneFloor");
    ASSERT_TRUE(RunUntil([&] { return Y("crane/Grab") < 3.0f; }, 600)) << "the hook goes down to the crate";
    EXPECT_NEAR(CameraY(), 11.0f, 0.3f);
    float lowest = 100.0f;
    RunUntil([&] {
        auto* active = Ltm().CurrentlyActiveAndInputEnabledCarScript.Get();
        if (active && active->Id == game::vehicle_id::kCraneWithHook) lowest = std::min(lowest, CameraY());
        return false;
    }, 300);
    EXPECT_GT(lowest, 10.7f);
}

}  // namespace
}  // namespace scenedata

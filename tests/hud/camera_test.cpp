// The level camera: easing, clamped factor, crane floor, drone rule, shake.
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

class CameraTest : public LevelFixture {
protected:
    // One vehicle of `id` whose camera target is the vehicle object at (x, y).
    void StartWith(int id, int world, int level, float x, float y) {
        Start({.world = world,
               .level = level,
               .objects = TestVehicle("v", id),
               .cars = R"("v")",
               .current = "v"});
        Find("v")->transform().SetPosition(hy::Vec2(x, y));
    }
    hy::Vec3 CamPos() { return Find("Main Camera")->transform().Position(); }
    void SetCamPos(float x, float y) { Find("Main Camera")->transform().SetPosition(hy::Vec3(x, y, -10)); }
    float Size() { return Get<hy::Camera>("Main Camera")->orthographicSize; }
};

TEST_F(CameraTest, WithoutATargetNothingMoves) {
    Start({});
    SetCamPos(3, 4);
    Get<hy::Camera>("Main Camera")->orthographicSize = 7;
    Frames(10);
    EXPECT_EQ(CamPos(), hy::Vec3(3, 4, -10));
    EXPECT_EQ(Size(), 7.0f);
}

TEST_F(CameraTest, EasesTowardsTheWantedFramingEachFrame) {
    StartWith(11, 1, 1, 10, 0);
    hy::Time::timeScale = 0.8f;
    Cam().SetCamera(Find("v"), 12.0f, 3.0f, 2.0f);
    SetCamPos(0, 0);
    Get<hy::Camera>("Main Camera")->orthographicSize = 9.5f;
    Frames(1);
    const float dt = (1.0f / 30.0f) * 0.8f;
    // After one frame the zoom moved 1.5 * dt (4 %) of the way, x 2.5 * dt, y 1.5 * dt.
    EXPECT_NEAR(Size(), 9.5f + 2.5f * 1.5f * dt, 1e-4f);
    EXPECT_NEAR((Size() - 9.5f) / 2.5f, 0.04f, 1e-4f);
    EXPECT_NEAR(CamPos().x, 13.0f * 2.5f * dt, 1e-4f);
    EXPECT_NEAR(CamPos().y, 2.0f * 1.5f * dt, 1e-4f);
}

TEST_F(CameraTest, ALongFrameLandsExactlyOnTheWantedFraming) {
    StartWith(11, 1, 1, 10, 1);
    hy::Time::maximumDeltaTime = 1.0f;
    hy::Time::timeScale = 1.0f;
    Cam().SetCamera(Find("v"), 12.0f, 3.0f, 2.0f);
    Frames(1, 1.0f);  // 2.5 and 1.5 times dt both exceed 1
    EXPECT_EQ(Size(), 12.0f);
    EXPECT_EQ(CamPos().x, Find("v")->transform().Position().x + 3.0f);
    EXPECT_EQ(CamPos().y, Find("v")->transform().Position().y + 2.0f);
}

TEST_F(CameraTest, TheCraneKeepsTheCameraOnItsFloor) {
    // World 8 level 11: floor 3; the crane's hook target sits far lower.
    StartWith(3, 8, 11, 0, -20);
    SetCamPos(0, 3);
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_GE(CamPos().y, 3.0f - 1e-4f) << "frame " << i;
    }
    // From below the floor the camera is pulled up to it.
    SetCamPos(0, 1);
    Frames(60);
    EXPECT_GT(CamPos().y, 2.0f);
    EXPECT_LE(CamPos().y, 3.0f);
    // Any other vehicle follows the target down.
    StartWith(11, 8, 11, 0, -20);
    SetCamPos(0, 3);
    Frames(30);
    EXPECT_LT(CamPos().y, 0.0f);
}

TEST_F(CameraTest, TheDroneInWorld7Level2IsFramedWithoutOffsetAndCappedAt14) {
    StartWith(26, 7, 2, 0, 5);
    SetCamPos(0, 5);
    Frames(30);
    EXPECT_NEAR(CamPos().y, 5.0f, 1e-3f);  // DistanceY -1 is not applied
    Find("v")->transform().SetPosition(hy::Vec2(0, 30));
    SetCamPos(0, 15);
    Frames(120);
    EXPECT_NEAR(CamPos().y, 14.0f, 0.05f);
    // Elsewhere the drone's offset holds.
    StartWith(26, 7, 3, 0, 5);
    SetCamPos(0, 4);
    Frames(200);
    EXPECT_NEAR(CamPos().y, 4.0f, 0.05f);
}

TEST_F(CameraTest, AShakeEndsWhereItStartedAndOpensTheFailDialogOnce) {
    StartWith(11, 1, 1, 0, 0);
    Frames(5);
    const hy::Vec3 start = Find("Main Camera")->transform().LocalPosition();
    Cam().Shake();
    Frames(3);
    EXPECT_NE(Find("Main Camera")->transform().LocalPosition(), start);
    Frames(40);  // 0.6 s of game time
    EXPECT_EQ(Find("Main Camera")->transform().LocalPosition(), start);
    EXPECT_TRUE(Get<hy::Image>("DlgFailBG")->enabled());
    EXPECT_FALSE(Car("v").InputEnabled);
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Fail);
    // Later frames call it again; it acts only the first time.
    Get<hy::Image>("DlgFailBG")->SetEnabled(false);
    Frames(10);
    EXPECT_FALSE(Get<hy::Image>("DlgFailBG")->enabled());
    EXPECT_EQ(Find("Main Camera")->transform().LocalPosition(), start);
}

}  // namespace
}  // namespace game::testing

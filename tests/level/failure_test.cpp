// Failure detectors: contact time adds up over separate contacts and restarts the level.
#include "game/level/check_for_game_over.h"

#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

class FailureTest : public LevelFixture {
protected:
    // A crate resting on the ground carries the detector; `level` adds the HUD's touch
    // manager, as every level scene has.
    void Enter(float limit, bool level = false) {
        const std::string hud = level ? R"({"name": "TouchManager", "components": [{"type": "TouchManagerScript"}]},)" : "";
        const std::string text = R"({"objects": [)" + hud + R"(
            {"name": "ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
                {"type": "BoxCollider", "size": [40, 1]}]},
            {"name": "body", "position": [0, 1.0], "components": [
                {"type": "Rigidbody", "mass": 10, "useAutoMass": false},
                {"type": "BoxCollider", "size": [1, 1]},
                {"type": "CheckForGameOver2D", "TimeToGameOver": )" +
                                 std::to_string(limit) + R"(}]}]})";
        std::string error;
        auto scene = hy::SceneLoader::LoadFromText(text, "failure-test", error);
        ASSERT_TRUE(scene) << error;
        app_->onSceneEntered = [this](hy::Scene& s) { entered_.push_back(s.name()); };
        app_->EnterScene(std::move(scene));
        entered_.clear();
    }
    hy::GameObject* Body() { return app_->scene()->Find("body"); }
    // One frame of exactly one physics step.
    void Step() { app_->RunFrame(hy::Time::fixedDeltaTime); }
    void Lift(bool up) {
        auto* rb = Body()->GetComponent<hy::Rigidbody>();
        rb->SetGravityScale(up ? 0.0f : 1.0f);
        rb->SetVelocity({0, 0});
        Body()->transform().SetPosition(hy::Vec2(0.0f, up ? 30.0f : 1.0f));
    }
    std::vector<std::string> entered_;
};

TEST_F(FailureTest, SeparateContactsAddUpAndRestartTheLevelFromThePreferences) {
    // No preferences stored: the level to restart is 1-1.
    Enter(5.0f);
    for (int i = 0; i < 150; ++i) Step();  // 3 s on the ground
    auto* detector = Body()->GetComponent<CheckForGameOver2D>();
    EXPECT_NEAR(detector->CollisionDuration, 3.0f, 0.05f);
    Lift(true);
    for (int i = 0; i < 100; ++i) Step();  // 2 s in the air add nothing
    EXPECT_NEAR(detector->CollisionDuration, 3.0f, 0.05f);
    Lift(false);
    int steps = 0;
    while (entered_.empty() && steps < 150) {
        Step();
        ++steps;
    }
    // Restarted during the second contact, once 5 s were reached in all.
    EXPECT_NEAR(steps, 100, 5);
    ASSERT_EQ(entered_, std::vector<std::string>{"1-1"});
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Fail);
}

TEST_F(FailureTest, ReachingTheLimitExactlyRestarts) {
    hy::Prefs::SetInt("WorldNumber", 1);
    hy::Prefs::SetInt("LevelNumber", 1);
    hy::Time::fixedDeltaTime = 0.25f;  // exact in binary: two steps make the limit exactly
    Enter(0.5f);
    auto* detector = Body()->GetComponent<CheckForGameOver2D>();
    detector->AddContactStep();
    EXPECT_FALSE(detector->IsGameOver);
    detector->AddContactStep();
    EXPECT_EQ(detector->CollisionDuration, 0.5f);
    EXPECT_TRUE(detector->IsGameOver);
    EXPECT_EQ(app_->pendingScene(), "1-1");
}

// In a level the fail dialog ends it (its "again" restarts it), once, and a level whose
// goal was reached does not fail afterwards.
TEST_F(FailureTest, InALevelTheFailDialogEndsIt) {
    for (bool goalFirst : {false, true}) {
        SCOPED_TRACE(goalFirst ? "after the goal" : "during play");
        app_ = std::make_unique<hy::App>();
        Enter(0.5f, true);
        auto* touch = app_->scene()->Find("TouchManager")->GetComponent<TouchManagerScript>();
        touch->LevelCompleted = goalFirst;
        auto* detector = Body()->GetComponent<CheckForGameOver2D>();
        for (int i = 0; i < 100; ++i) Step();
        EXPECT_TRUE(detector->IsGameOver);
        EXPECT_EQ(touch->LoadThisOnlyOnce1, !goalFirst);
        EXPECT_EQ(app_->result().kind, goalFirst ? hy::RunResult::Kind::None : hy::RunResult::Kind::Fail);
        if (!goalFirst) {
            EXPECT_EQ(app_->result().reason, "fail-dialog");
        }
        EXPECT_TRUE(app_->pendingScene().empty()) << "no reload behind the dialog";
        EXPECT_TRUE(entered_.empty());
    }
}

}  // namespace
}  // namespace game::testing

// Watching a level: the shipped solution played as a demonstration inside the game runs
// the same as a headless replay run, keeps nothing, lights the pads it presses, and the
// first real key or press leaves it for a fresh level.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "game/level/demo.h"
#include "level_fixture.h"
#include "platform/app/replay.h"

namespace game::testing {
namespace {

/// Where a run stands: every body's position and velocity, and the physics step count.
struct Snapshot {
    std::vector<float> values;
    int64_t steps = 0;
    bool operator==(const Snapshot&) const = default;
};

class DemoTest : public LevelFixture {
protected:
    hy::Replay Load(const std::string& path) {
        hy::Replay r;
        std::string error;
        EXPECT_TRUE(hy::Replay::ReadFile(path, r, error)) << error;
        return r;
    }

    /// Enters `scene` as a run from the command line does, fed by `replay`.
    void EnterFed(const std::string& scene, const hy::Replay& replay) {
        app_.reset();
        hy::Time::Reset();
        app_ = std::make_unique<hy::App>();
        std::string error;
        ASSERT_TRUE(app_->EnterScene(scene, error)) << error;
        app_->SetEventSource([&replay](int64_t frame, std::vector<hy::InputEvent>& out) { replay.EventsFor(frame, out); });
    }

    /// Runs until a result; calls `each` after every frame.
    void RunToResult(int maxFrames, const std::function<void()>& each = {}) {
        for (int i = 0; i < maxFrames && app_->result().kind == hy::RunResult::Kind::None; ++i) {
            app_->RunFrame(1.0f / 30.0f);
            if (each) each();
        }
    }

    Snapshot Take() {
        Snapshot s;
        s.steps = hy::Time::fixedStepCount;
        for (hy::GameObject* o : app_->scene()->objects()) {
            const auto* body = o->GetComponent<hy::Rigidbody>();
            if (!body) continue;
            for (float v : {body->position().x, body->position().y, body->velocity().x, body->velocity().y})
                s.values.push_back(v);
        }
        return s;
    }

    static std::string Data(const std::string& file) { return std::string(HAULYARD_SOURCE_DIR) + "/" + file; }
};

TEST_F(DemoTest, SolutionWatchedFromPauseRunsAsTheHeadlessReplayAndKeepsNothing) {
    const hy::Replay solution = Load(Data("data/replays/1-1.replay"));
    EnterFed("1-1", solution);
    RunToResult(3000);
    ASSERT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
    const float headlessTime = app_->result().time;
    const int64_t headlessFrame = hy::Time::frameCount;
    const Snapshot headless = Take();
    ASSERT_TRUE(hy::Prefs::HasKey("BestTimeWorld1Level1"));
    hy::Prefs::DeleteAll();

    const hy::Replay watch = Load(Data("tests/fixtures/replays/watch-1-1.replay"));
    EnterFed("1-1", watch);
    bool bannerSeen = false, padLit = false;
    RunToResult(3000, [&] {
        if (!Demo::Active() || !Find("Demo")) return;
        auto& demo = *Get<DemoScript>("Demo");
        bannerSeen |= demo.Banner && demo.Banner->enabled();
        const hy::Image* right = Tm().BtnRight ? Tm().BtnRight->gameObject()->GetComponent<hy::Image>() : nullptr;
        padLit |= right && right->color == demo.LitColor;
    });
    ASSERT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
    EXPECT_TRUE(Demo::Active());
    EXPECT_TRUE(bannerSeen);
    EXPECT_TRUE(padLit);
    // Bit for bit the same run, at the same frame of its own count.
    EXPECT_EQ(app_->result().time, headlessTime);
    EXPECT_EQ(hy::Time::frameCount, headlessFrame);
    EXPECT_TRUE(Take() == headless);
    EXPECT_TRUE(Tm().LevelCompleted);
    // Solved on screen, and nothing stored: no best time, no level unlocked, no record.
    EXPECT_FALSE(hy::Prefs::HasKey("BestTimeWorld1Level1"));
    EXPECT_FALSE(hy::Prefs::HasKey("HighestLevelPassedWorld1"));
    EXPECT_FALSE(Tm().newRecord);
}

TEST_F(DemoTest, AnyKeyOrPressLeavesTheDemonstrationForAFreshLevel) {
    struct Case {
        const char* what;
        hy::InputEvent event;
    };
    hy::InputEvent key{hy::InputEvent::Kind::KeyDown, "d"};
    hy::InputEvent click{hy::InputEvent::Kind::PointerDown, "", 0, {640, 360}};
    hy::InputEvent press{hy::InputEvent::Kind::Press, "BtnLeft"};
    for (const Case& c : {Case{"key", key}, Case{"click", click}, Case{"named press", press}}) {
        SCOPED_TRACE(c.what);
        const hy::Replay solution = Load(Data("data/replays/1-1.replay"));
        std::vector<hy::InputEvent> live;
        app_.reset();
        hy::Time::Reset();
        app_ = std::make_unique<hy::App>();
        std::string error;
        ASSERT_TRUE(app_->EnterScene("1-1", error)) << error;
        app_->SetEventSource([&live](int64_t, std::vector<hy::InputEvent>& out) { out.swap(live); });
        ASSERT_TRUE(app_->PlayDemo(solution, [] { hy::SceneManager::LoadScene("1-1"); }));
        Frames(70);
        ASSERT_TRUE(Demo::Active());
        // The run holds d by now; a mouse move and a lifted key are no reason to leave.
        EXPECT_TRUE(hy::Input::GetKey("d"));
        live = {{hy::InputEvent::Kind::PointerMove, "", 0, {10, 10}}, {hy::InputEvent::Kind::KeyUp, "x"}};
        Frames(1);
        ASSERT_TRUE(Demo::Active());
        const hy::Scene* demoScene = app_->scene();
        live = {c.event};
        Frames(1);
        EXPECT_FALSE(Demo::Active());
        EXPECT_NE(app_->scene(), demoScene);  // the level again, from its start
        EXPECT_FALSE(hy::Input::GetKey("d"));
        EXPECT_FALSE(Get<DemoScript>("Demo")->Banner->enabled());
        EXPECT_FALSE(Tm().levelStarted);  // the leaving input did not reach the new level
        Frames(200);
        EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::None);
    }
}

TEST_F(DemoTest, NoDemonstrationWithoutAGoodSolutionFile) {
    app_.reset();
    app_ = std::make_unique<hy::App>();
    std::string error;
    ASSERT_TRUE(app_->EnterScene("1-1", error)) << error;
    EXPECT_EQ(Demo::SolutionPath("../prefs"), "");
    EXPECT_FALSE(Demo::WatchSolution("../prefs"));
    const auto other = dir_ / "other.replay";
    std::ofstream(other) << "haulyard-replay 1\nscene 1-2\n";
    EXPECT_FALSE(Demo::Watch(other.string(), "1-1"));  // a replay of another level
    const auto cut = dir_ / "cut.replay";
    std::ofstream(cut) << "haulyard-replay 1\nscene 1-1\n12 key-do";
    EXPECT_FALSE(Demo::Watch(cut.string(), "1-1"));
    EXPECT_FALSE(Demo::Active());
}

}  // namespace
}  // namespace game::testing

// Watching a level: the shipped solution played as a demonstration inside the game runs
// the same as a headless replay run, keeps nothing, lights the pads it presses, and the
// first real key or press leaves it for a fresh level.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "game/hud/demo_script.h"
#include "game/level/best_run.h"
#include "game/level/demo.h"
#include "game/level/ghost.h"
#include "game/menus/ui_manager_levels.h"
#include "level_fixture.h"
#include "platform/app/replay.h"

namespace game::testing {
namespace {

/// Where a run stands: every body's position and velocity.
struct Snapshot {
    std::vector<float> values;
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
    const int64_t headlessSteps = hy::Time::fixedStepCount;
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
    EXPECT_EQ(hy::Time::fixedStepCount, headlessSteps);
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
        EXPECT_NE(app_->scene(), demoScene);  // the level again, from its start, not the ad scene
        EXPECT_EQ(app_->scene()->name(), "1-1");
        EXPECT_FALSE(hy::Input::GetKey("d"));
        EXPECT_FALSE(Get<DemoScript>("Demo")->Banner->enabled());
        EXPECT_FALSE(Tm().levelStarted);  // the leaving input did not reach the new level
        Frames(200);
        EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::None);
    }
}

TEST_F(DemoTest, TheFailDialogOffersWatchAndItPlaysTheSolution) {
    hy::Replay press;
    press.scene = "1-1";
    EnterFed("1-1", press);
    Frames(3);
    hy::Button* watch = Tm().BtnWatch.Get();
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->enabled());  // only in the pause and fail dialogs
    Tm().LoadFailDlg();
    EXPECT_TRUE(watch->enabled());
    EXPECT_EQ(watch->gameObject()->GetComponent<hy::RectTransform>()->anchoredPosition, (hy::Vec2{0.0f, -70.0f}));
    app_->ClearResult();
    press.events = {{hy::Time::frameCount, {hy::InputEvent::Kind::Press, "BtnWatch"}}};
    Frames(1);
    EXPECT_TRUE(Demo::Active());
    Frames(1);
    EXPECT_FALSE(Tm().BtnWatch->enabled());  // not offered inside the demonstration
    RunToResult(3000);
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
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

// A window run: the level entered in the middle of a session, frames of uneven length.
TEST_F(DemoTest, ANewRecordKeepsItsRunAndWatchingItFromTheMenuReachesTheGoalAtTheRecordedTime) {
    const hy::Replay solution = Load(Data("data/replays/1-1.replay"));
    app_.reset();
    hy::Time::Reset();
    app_ = std::make_unique<hy::App>();
    std::string error;
    ASSERT_TRUE(app_->EnterScene("1-1", error)) << error;
    int64_t levelStart = -1;
    app_->SetEventSource([&](int64_t frame, std::vector<hy::InputEvent>& out) {
        if (levelStart >= 0) solution.EventsFor(frame - levelStart, out);
    });
    Frames(37, 1.0f / 45.0f);  // some time in the session before this run
    hy::SceneManager::LoadScene("1-1");
    Frames(1);
    levelStart = app_->inputFrame();
    for (int i = 0; i < 3000 && app_->result().kind == hy::RunResult::Kind::None; ++i)
        app_->RunFrame(1.0f / 30.0f + 0.002f * static_cast<float>(i % 3 - 1));
    ASSERT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
    const float recordTime = app_->result().time;
    const Snapshot played = Take();
    EXPECT_EQ(hy::Prefs::GetFloat("BestTimeWorld1Level1"), recordTime);
    ASSERT_TRUE(BestRun::Exists("1-1"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "best-runs" / "1-1.replay"));
    hy::Replay kept;
    ASSERT_TRUE(BestRun::Read("1-1", kept));
    EXPECT_FALSE(kept.frameDt.empty());  // a window run keeps its frame times
    ASSERT_TRUE(kept.clock.has_value());
    EXPECT_GT(*kept.clock, 0.5);

    // The levels menu offers it; watch mode plays it instead of the level.
    app_->ClearResult();
    hy::Prefs::SetInt("WorldNumber", 1);
    ASSERT_TRUE(app_->EnterScene("MenuLevels", error)) << error;
    auto& menu = *Get<UIManagerLevels>("UIManager");
    ASSERT_TRUE(menu.BtnWatchBest && menu.BtnWatchBest->activeSelf());
    menu.BtnWatchBestPressed();
    menu.BtnLevelPressed(1);
    for (int i = 0; i < 3000 && app_->result().kind == hy::RunResult::Kind::None; ++i) app_->RunFrame(1.0f / 30.0f);
    ASSERT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
    EXPECT_TRUE(Demo::Active());
    EXPECT_EQ(app_->result().time, recordTime);
    EXPECT_TRUE(Take() == played);
    EXPECT_EQ(hy::Prefs::GetFloat("BestTimeWorld1Level1"), recordTime);
    // No ghost beside a demonstration.
    EXPECT_TRUE(Get<GhostScript>("Ghost")->copies().empty());

    // Played again, the best run's vehicles drive beside the player's as a ghost that
    // touches nothing.
    hy::Replay none;
    EnterFed("1-1", none);
    GhostTrack poses;
    ASSERT_TRUE(BestRun::ReadGhost("1-1", poses));
    Frames(60);
    const auto& copies = Get<GhostScript>("Ghost")->copies();
    ASSERT_EQ(copies.size(), GhostParts(*app_->scene()).size());
    ASSERT_FALSE(copies.empty());
    for (hy::GameObject* copy : copies) {
        EXPECT_EQ(copy->GetComponentInChildren<hy::Rigidbody>(), nullptr);
        EXPECT_EQ(copy->GetComponentInChildren<hy::Collider>(), nullptr);
        EXPECT_LT(copy->GetComponent<hy::SpriteRenderer>()->color.a, 0.5f);
    }
    // The row the best run had reached at this point of the level (game time: the level
    // was entered at time 0), and it waits while the game is paused.
    auto rowAt = [&](double seconds) {
        size_t row = 0;
        while (row + 1 < poses.times.size() && poses.times[row + 1] <= seconds + 1e-6) ++row;
        return poses.frames[row][0];
    };
    const GhostTrack::Pose pose = rowAt(hy::Time::time);
    EXPECT_NEAR(copies[0]->transform().Position().x, pose.x, 1e-3);
    EXPECT_NEAR(copies[0]->transform().Position().y, pose.y, 1e-3);
    EXPECT_NE(pose.x, poses.frames.at(0)[0].x);  // it has moved
    Tm().BtnPausePressed();
    Frames(30);
    EXPECT_NEAR(copies[0]->transform().Position().x, pose.x, 1e-3);
}

TEST_F(DemoTest, ADamagedBestRunIsIgnoredWithOneLogLine) {
    hy::Replay run;
    run.scene = "1-1";
    run.events = {{6, {hy::InputEvent::Kind::KeyDown, "d"}}, {90, {hy::InputEvent::Kind::KeyUp, "d"}}};
    ASSERT_TRUE(BestRun::Write("1-1", run));
    const std::string path = BestRun::Path("1-1");
    std::string text;
    {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    hy::Replay back;
    ASSERT_TRUE(BestRun::Read("1-1", back));
    EXPECT_EQ(back.events.size(), 2u);
    const auto log = dir_ / "log.txt";
    for (const std::string& cut : {text.substr(0, text.size() - 3), text.substr(0, text.find("90 key-up")), std::string("\x01\x02")}) {
        SCOPED_TRACE(cut);
        std::ofstream(path, std::ios::trunc) << cut;
        std::filesystem::remove(log);
        hy::Log::SetTraceFile(log.string());
        EXPECT_FALSE(BestRun::Read("1-1", back));
        EXPECT_FALSE(BestRun::Watch("1-1"));
        hy::Log::SetTraceFile("");
        std::ifstream in(log);
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            EXPECT_NE(line.find("best-runs/1-1.replay"), std::string::npos) << line;
        }
        EXPECT_EQ(lines, 2);  // one for each reading
    }
    EXPECT_FALSE(Demo::Active());
    EXPECT_EQ(BestRun::Path("../../x"), "");

    // A ghost file cut short is not shown, with one log line.
    GhostTrack poses;
    poses.parts = 1;
    poses.frames = {{{1, 2, 3, true}}, {{}}};
    poses.times = {0.0f, 0.5f};
    const std::string ghost = poses.ToText();
    GhostTrack back2;
    std::string error;
    ASSERT_TRUE(GhostTrack::Parse(ghost, back2, error)) << error;
    EXPECT_EQ(back2.frames.size(), 2u);
    EXPECT_FALSE(back2.frames[1][0].shown);
    EXPECT_FALSE(GhostTrack::Parse(ghost.substr(0, ghost.size() - 6), back2, error));
    EXPECT_EQ(back2.times[1], 0.5f);
    EXPECT_FALSE(GhostTrack::Parse("haulyard-ghost 1\nparts 2\n0 1,2,3\n# end\n", back2, error));
    EXPECT_FALSE(GhostTrack::Parse("haulyard-ghost 1\nparts 1\n0.5 1,2,3\n0.2 1,2,3\n# end\n", back2, error));
}

}  // namespace
}  // namespace game::testing

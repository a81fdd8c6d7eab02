// Level run flow: task text dialogs, timer, records, goal and fail dialogs, pause, scenes.
#include <cmath>
#include <fstream>

#include "game/consent/interstitial_and_rating.h"
#include "game/hud/loading_screen.h"
#include "platform/app/replay.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

class RunFlowTest : public LevelFixture {
protected:
    void StartLevel(int world, int level) {
        Start({.world = world, .level = level, .objects = TestVehicle("truck", 11), .cars = R"("truck")",
               .current = "truck"});
    }
    // Finishes the level with a run from `start` to `end` seconds of game time.
    void Finish(double start, double end) {
        TouchManagerScript& tm = Tm();
        tm.levelStarted = true;
        tm.levelStartTimeIsSet = true;
        tm.levelStartTime = static_cast<float>(start);
        hy::Time::time = end;
        tm.LoadGoalDlg();
    }
    // The scene a dialog or HUD button asked for: the loading screen holds it until a
    // frame with the screen on it has been drawn.
    std::string Requested() {
        const std::string waiting = LoadingScreen::WaitingScene();
        return waiting.empty() ? app_->pendingScene() : waiting;
    }
    std::vector<std::string> ActiveInfoDialogs() {
        std::vector<std::string> out;
        for (const char* d : {"DlgLevelInfoOneRow", "DlgLevelInfoTwoRow", "DlgLevelInfoThreeRow", "DlgLevelInfoFourRow"})
            if (Shown(d)) out.push_back(d);
        return out;
    }
    bool Enabled(const char* name) {
        auto* c = Find(name)->GetComponent<hy::Component>();
        for (const auto& comp : Find(name)->components())
            if (dynamic_cast<hy::Image*>(comp.get()) || dynamic_cast<hy::Text*>(comp.get())) c = comp.get();
        return c->enabled();
    }
};

TEST_F(RunFlowTest, LevelStartShowsTheTaskTextAndTheCaption) {
    StartLevel(1, 1);
    EXPECT_EQ(Tm().DlgCurrentText, "Load the pallet to the truck.");
    EXPECT_EQ(ActiveInfoDialogs(), std::vector<std::string>{"DlgLevelInfoOneRow"});
    EXPECT_EQ(Get<hy::Text>("LblLevelInfoOneRow")->text, "Load the pallet to the truck.");
    EXPECT_EQ(Get<hy::Text>("txtWorldLevel")->text, "World 1 Level 1");
    // Nothing of the goal and fail dialogs shows, nor the pause picture.
    for (const char* part : {"DlgGoalBG", "DlgGoalLblText", "DlgGoalLblTimeDigitsText", "DlgGoalLblTimeNewRecordText",
                             "DlgFailBG", "DlgFailLblText", "ImgPaused"})
        EXPECT_FALSE(Enabled(part)) << part;
    EXPECT_FALSE(Get<hy::Button>("DlgGoalBtnNext")->enabled());
    EXPECT_FALSE(Get<hy::Button>("DlgFailBtnAgain")->enabled());
    StartLevel(5, 11);
    EXPECT_EQ(Tm().DlgCurrentText, "Move all objects to their outlines.");
    EXPECT_EQ(Get<hy::Text>("txtWorldLevel")->text, "World 5 Level 11");
}

TEST_F(RunFlowTest, TheInfoDialogFitsTheTextsLineCount) {
    StartLevel(1, 1);
    TouchManagerScript& tm = Tm();
    const char* dialogs[] = {"DlgLevelInfoOneRow", "DlgLevelInfoTwoRow", "DlgLevelInfoThreeRow",
                             "DlgLevelInfoFourRow"};
    const char* labels[] = {"LblLevelInfoOneRow", "LblLevelInfoTwoRow", "LblLevelInfoThreeRow",
                            "LblLevelInfoFourRow"};
    std::string text = "Load";
    int seen = 0;
    for (int words = 0; words < 200 && seen < 6; ++words) {
        const int n = tm.CalculateNumberOfLines(text);
        tm.LoadProperDlgWithText(text);
        EXPECT_EQ(tm.DlgCurrentText, text);
        EXPECT_TRUE(tm.SomeLevelInfoDlgIsActive);
        if (n >= 1 && n <= 4) {
            EXPECT_EQ(ActiveInfoDialogs(), std::vector<std::string>{dialogs[n - 1]}) << text;
            EXPECT_EQ(Get<hy::Text>(labels[n - 1])->text, text);
        } else {
            // Five lines or more: no dialog, but the info button shows it again later.
            EXPECT_GE(n, 5);
            EXPECT_TRUE(ActiveInfoDialogs().empty()) << text;
        }
        seen = std::max(seen, n);
        text += " objects";
    }
    EXPECT_GE(seen, 5);
    tm.BtnDlgInfoClosePressed();
    EXPECT_TRUE(ActiveInfoDialogs().empty());
    EXPECT_FALSE(tm.SomeLevelInfoDlgIsActive);
}

// The timer starts at the player's first input of any kind: a key that drives or works a
// vehicle, a click, a finger, a HUD button; on either platform. Other keys do not start it.
TEST_F(RunFlowTest, TheTimerStartsAtThePlayersFirstInput) {
    using Kind = hy::InputEvent::Kind;
    struct FirstInput {
        const char* what;
        bool touchPlatform;
        hy::InputEvent event;
        bool starts;
    };
    const FirstInput inputs[] = {
        {"drive key", false, {Kind::KeyDown, "d"}, true},
        {"handbrake key", false, {Kind::KeyDown, "h"}, true},
        {"arm key", false, {Kind::KeyDown, "up"}, true},
        {"grab key", false, {Kind::KeyDown, "space"}, true},
        {"vehicle button key", false, {Kind::KeyDown, "2"}, true},
        {"a key that works nothing", false, {Kind::KeyDown, "q"}, false},
        {"click", false, {Kind::PointerDown, "", 0, {640, 600}}, true},
        {"HUD button", false, {Kind::Press, "BtnInfo"}, true},
        {"finger", true, {Kind::PointerDown, "", 1, {640, 600}}, true},
        {"HUD button on a touch platform", true, {Kind::Press, "BtnLeft"}, true},
    };
    for (const FirstInput& in : inputs) {
        SCOPED_TRACE(in.what);
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(in.touchPlatform);
        StartLevel(1, 1);
        std::vector<hy::InputEvent> next;
        app_->SetEventSource([&next](int64_t, std::vector<hy::InputEvent>& out) {
            out.insert(out.end(), next.begin(), next.end());
            next.clear();
        });
        Frames(10);
        EXPECT_FALSE(Tm().levelStartTimeIsSet) << "idling starts nothing";
        next = {in.event};
        Frames(1);
        EXPECT_EQ(Tm().levelStarted, in.starts);
        EXPECT_EQ(Tm().levelStartTimeIsSet, in.starts);
        if (!in.starts) continue;
        EXPECT_EQ(Tm().levelStartTime, static_cast<float>(hy::Time::time));
        const float started = Tm().levelStartTime;
        next = {{Kind::PointerDown, "", 0, {640, 600}}, {Kind::KeyDown, "a"}};
        Frames(5);
        EXPECT_EQ(Tm().levelStartTime, started) << "only the first time";
    }
    hy::Input::SetTouchPlatform(false);
}

struct TimeCase {
    double start, end;
    float levelTime;
    const char* shown;
};

TEST_F(RunFlowTest, RunTimesRoundToTenthsAndReadAsMinutesAndSeconds) {
    const TimeCase cases[] = {
        {0.0, 59.95, 60.0f, "1:00:"}, {10.0, 93.4, 83.4f, "1:23:"}, {0.0, 0.25, 0.2f, "0:00:"},
        {2.0, 7.0, 5.0f, "0:05:"},    {100.0, 700.0, 600.0f, "10:00:"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.shown);
        StartLevel(1, 1);
        hy::Prefs::DeleteAll();
        Finish(c.start, c.end);
        EXPECT_EQ(Tm().levelTime, c.levelTime);
        EXPECT_EQ(Get<hy::Text>("DlgGoalLblTimeDigitsText")->text, c.shown);
        EXPECT_EQ(hy::Prefs::GetFloat("BestTimeWorld1Level1"), c.levelTime);
        EXPECT_EQ(hy::Prefs::GetInt("HighestLevelPassedWorld1"), 1);
        EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Goal);
        EXPECT_EQ(app_->result().time, c.levelTime);
    }
}

struct RecordCase {
    const char* what;
    float stored;  // 0: no time yet
    float run;
    bool record;
    float after;
};

TEST_F(RunFlowTest, RecordsAndTheBlinkingLabel) {
    const RecordCase cases[] = {
        {"first time", 0.0f, 42.5f, true, 42.5f},
        {"faster", 50.0f, 42.5f, true, 42.5f},
        {"equal", 42.5f, 42.5f, false, 42.5f},
        {"slower", 40.0f, 42.5f, false, 40.0f},
        // A stored time that is no positive number (a damaged file) is no record.
        {"stored negative", -5.0f, 42.5f, true, 42.5f},
        {"stored negative zero", -0.0f, 42.5f, true, 42.5f},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel(2, 3);
        hy::Prefs::DeleteAll();
        if (c.stored != 0.0f || std::signbit(c.stored)) hy::Prefs::SetFloat("BestTimeWorld2Level3", c.stored);
        Finish(0.0, c.run);
        EXPECT_EQ(Tm().newRecord, c.record);
        EXPECT_EQ(hy::Prefs::GetFloat("BestTimeWorld2Level3"), c.after);
        bool labelSeen = false, labelHiddenAgain = false;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const bool on = Get<hy::Text>("DlgGoalLblTimeNewRecordText")->enabled();
            labelHiddenAgain = labelHiddenAgain || (labelSeen && !on);
            labelSeen = labelSeen || on;
        }
        EXPECT_EQ(labelSeen, c.record);
        EXPECT_EQ(labelHiddenAgain, c.record);
    }
}

TEST_F(RunFlowTest, TheHighestPassedLevelNeverGoesDown) {
    hy::Prefs::SetInt("HighestLevelPassedWorld3", 8);
    StartLevel(3, 5);
    Finish(0, 30);
    EXPECT_EQ(hy::Prefs::GetInt("HighestLevelPassedWorld3"), 8);
    StartLevel(3, 9);
    Finish(0, 30);
    EXPECT_EQ(hy::Prefs::GetInt("HighestLevelPassedWorld3"), 9);
    EXPECT_EQ(hy::Prefs::GetInt("HighestLevelPassedWorld1"), 0);
}

TEST_F(RunFlowTest, NextAfterTheLastLevelOfAWorldGoesToTheWorldsMenu) {
    for (auto [world, level] : {std::pair{5, 11}, std::pair{1, 12}, std::pair{9, 12}}) {
        SCOPED_TRACE(world);
        StartLevel(world, level);
        hy::Prefs::DeleteAll();
        Finish(0, 10);
        Tm().BtnDlgGoalNextPressed();
        EXPECT_EQ(Requested(), "MenuWorlds");
        EXPECT_FALSE(hy::Prefs::HasKey("WorldNumber"));
        EXPECT_FALSE(hy::Prefs::HasKey("LevelNumber"));
        EXPECT_FALSE(Get<hy::Image>("DlgGoalBG")->enabled());
        EXPECT_TRUE(Shown("LoadingScreen"));
    }
}

TEST_F(RunFlowTest, DialogButtonsAskForTheirScenes) {
    // A data folder where the next level exists.
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "4-8.json") << R"({"objects": []})";
    std::ofstream(dir_ / "scenes" / "4-7.json") << R"({"objects": []})";
    StartLevel(4, 7);
    hy::SceneLoader::SetDataRoot(dir_.string());
    Finish(0, 10);
    Tm().BtnDlgGoalNextPressed();
    EXPECT_EQ(Requested(), "4-8");
    EXPECT_EQ(hy::Prefs::GetInt("WorldNumber"), 4);
    EXPECT_EQ(hy::Prefs::GetInt("LevelNumber"), 8);
    Tm().BtnDlgGoalAgainPressed();
    EXPECT_EQ(Requested(), "4-7");
    Tm().BtnDlgGoalBackPressed();
    EXPECT_EQ(Requested(), "MenuWorlds");
    Tm().BtnDlgFailAgainPressed();
    EXPECT_EQ(Requested(), "4-7");
    Tm().BtnDlgFailExitPressed();
    EXPECT_EQ(Requested(), "MenuWorlds");
    // A level scene that is not there leads back to the worlds menu.
    std::filesystem::remove(dir_ / "scenes" / "4-7.json");
    Tm().BtnDlgFailAgainPressed();
    EXPECT_EQ(Requested(), "MenuWorlds");
}

// The load of the next scene blocks: the loading screen is drawn in a frame of its own
// first, also from the pause (game time stopped), and the scene changes in the next.
TEST_F(RunFlowTest, LeavingDrawsTheLoadingScreenBeforeTheNextSceneLoads) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        StartLevel(1, 1);
        if (paused) Tm().BtnPausePressed();
        EXPECT_FALSE(Shown("LoadingScreen"));
        Tm().BtnBackPressed();
        Frames(1);
        EXPECT_EQ(app_->scene()->name(), "test-level");
        EXPECT_TRUE(Shown("LoadingScreen")) << "drawn in this frame";
        Frames(1);
        EXPECT_EQ(app_->scene()->name(), "MenuWorlds");
    }
}

TEST_F(RunFlowTest, PauseStopsTimeAndTheVehicleControlsButNotTheGameButtons) {
    StartLevel(1, 1);
    TouchManagerScript& tm = Tm();
    tm.BtnPausePressed();
    EXPECT_TRUE(tm.Paused);
    EXPECT_EQ(hy::Time::timeScale, 0.0f);
    EXPECT_TRUE(Get<hy::Image>("ImgPaused")->enabled());
    EXPECT_TRUE(hy::Audio::Paused());
    tm.BtnLeftPressed();
    tm.BtnVehiclePressed(11);
    EXPECT_FALSE(tm.BtnLeftTouched);
    tm.BtnDlgInfoClosePressed();
    tm.BtnInfoPressed();
    EXPECT_EQ(ActiveInfoDialogs(), std::vector<std::string>{"DlgLevelInfoOneRow"});
    tm.BtnAgainPressed();
    EXPECT_FALSE(Requested().empty());
    tm.BtnPausePressed();
    EXPECT_FALSE(tm.Paused);
    EXPECT_EQ(hy::Time::timeScale, 1.0f);  // DefaultTimeScale, not the controller's 0.8
    EXPECT_FALSE(Get<hy::Image>("ImgPaused")->enabled());
    EXPECT_FALSE(hy::Audio::Paused());
    tm.BtnLeftPressed();
    EXPECT_TRUE(tm.BtnLeftTouched);
}

TEST_F(RunFlowTest, AfterTheGoalOnlyTheDialogButtonsWork) {
    StartLevel(1, 1);
    Finish(0, 10);
    TouchManagerScript& tm = Tm();
    EXPECT_FALSE(Car("truck").InputEnabled);
    tm.BtnAgainPressed();
    tm.BtnBackPressed();
    tm.BtnPausePressed();
    tm.BtnInfoPressed();
    tm.BtnRatePressed();
    EXPECT_EQ(Requested(), "");
    EXPECT_FALSE(tm.Paused);
    EXPECT_TRUE(ActiveInfoDialogs().empty());
    // A fail report after the goal still shows the fail dialog.
    tm.LoadFailDlg();
    EXPECT_TRUE(Get<hy::Image>("DlgFailBG")->enabled());
}


// The pacing of interstitials and the rating prompt is asked where an interstitial would
// show: as the goal or fail dialog, or the HUD's again button, leaves for the next run
// ("MenuForAd" first). The prompt comes up only then, never over the goal dialog, and the
// next run's timer does not start at input given to the prompt.
TEST_F(RunFlowTest, LeavingARunPacesInterstitialsAndTheRatingPrompt) {
    const std::string pacing =
        R"({"name": "InterstitialAndRating", "components": [{"type": "InterstitialAndRating"}],
            "children": [{"name": "ImgRatingScreen"}]})";
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "2-4.json") << R"({"objects": []})";
    struct Leave {
        const char* how;
        void (TouchManagerScript::*button)();
        bool goal;  // finish the level first
    };
    const Leave leaves[] = {
        {"goal: next", &TouchManagerScript::BtnDlgGoalNextPressed, true},
        {"goal: again", &TouchManagerScript::BtnDlgGoalAgainPressed, true},
        {"fail: again", &TouchManagerScript::BtnDlgFailAgainPressed, false},
        {"HUD: again", &TouchManagerScript::BtnAgainPressed, false},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.how);
        InterstitialAndRating::ResetClassState();
        InterstitialAndRating::InterstitialCounter2 = 2;  // no interstitial due (frequency 3)
        InterstitialAndRating::RateCounter2 = 8;          // the prompt due (frequency 8)
        Start({.world = 2, .level = 3, .objects = TestVehicle("truck", 11) + ", " + pacing, .cars = R"("truck")",
               .current = "truck"});
        hy::SceneLoader::SetDataRoot(dir_.string());
        ASSERT_TRUE(InterstitialAndRating::InstanceExists());
        if (l.goal) Finish(0, 10);
        else if (l.button == &TouchManagerScript::BtnDlgFailAgainPressed) Tm().LoadFailDlg();
        EXPECT_FALSE(InterstitialAndRating::RatingScreenShown()) << "not over the dialog";
        (Tm().*l.button)();
        EXPECT_EQ(InterstitialAndRating::InterstitialCounter2, 3);
        EXPECT_EQ(InterstitialAndRating::RateCounter2, 9);
        EXPECT_TRUE(InterstitialAndRating::RatingScreenShown());
        hy::SceneLoader::SetDataRoot(HAULYARD_SOURCE_DIR "/data");
    }
    // Back to the worlds menu from the goal dialog is no interstitial point.
    InterstitialAndRating::ResetClassState();
    Start({.world = 2, .level = 3, .objects = TestVehicle("truck", 11) + ", " + pacing, .cars = R"("truck")",
           .current = "truck"});
    Finish(0, 10);
    Tm().BtnDlgGoalBackPressed();
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter2, 1);

    // A new run with the prompt up: a click on the prompt does not start the timer; once
    // it is gone, the first key does.
    InterstitialAndRating::ResetClassState();
    Start({.world = 1, .level = 1, .objects = TestVehicle("truck", 11) + ", " + pacing, .cars = R"("truck")",
           .current = "truck"});
    InterstitialAndRating::Instance->RatingScreenImage->SetActive(true);
    std::vector<hy::InputEvent> next;
    app_->SetEventSource([&next](int64_t, std::vector<hy::InputEvent>& out) {
        out.insert(out.end(), next.begin(), next.end());
        next.clear();
    });
    next = {{hy::InputEvent::Kind::PointerDown, "", 0, {640, 360}}};
    Frames(1);
    EXPECT_FALSE(Tm().levelStartTimeIsSet);
    InterstitialAndRating::HideRatingScreen();
    next = {{hy::InputEvent::Kind::PointerUp, "", 0, {640, 360}}};
    Frames(3);
    EXPECT_FALSE(Tm().levelStartTimeIsSet);
    next = {{hy::InputEvent::Kind::KeyDown, "d"}};
    Frames(1);
    EXPECT_TRUE(Tm().levelStartTimeIsSet);
    InterstitialAndRating::ResetClassState();
}

// A shipped level played from its solution replay after 10 s of idling, through the real
// app, scene loader and preferences file: once as recorded (its first input is a press of
// the task dialog's close button), once from the keyboard alone (that press left out).
class IdleStartTest : public LevelFixture {
protected:
    static constexpr int64_t kIdleFrames = 300;  // 10 s at 30 frames a second
    // Plays `name` shifted by the idle time; returns the goal time (-1 without the goal).
    float Play(const std::string& name, bool keyboardOnly) {
        hy::Replay replay;
        std::string error;
        EXPECT_TRUE(hy::Replay::ReadFile(HAULYARD_SOURCE_DIR "/data/replays/" + name + ".replay", replay, error))
            << error;
        std::vector<hy::ReplayEvent> events;
        for (const hy::ReplayEvent& e : replay.events) {
            const bool key = e.event.kind == hy::InputEvent::Kind::KeyDown || e.event.kind == hy::InputEvent::Kind::KeyUp;
            if (keyboardOnly && !key) continue;
            events.push_back(e);
            events.back().frame += kIdleFrames;
        }
        if (!app_->EnterScene(replay.scene, error)) {
            ADD_FAILURE() << error;
            return -1.0f;
        }
        app_->SetEventSource([&events](int64_t frame, std::vector<hy::InputEvent>& out) {
            for (const hy::ReplayEvent& e : events)
                if (e.frame == frame) out.push_back(e.event);
        });
        while (hy::Time::frameCount < kIdleFrames + 3000 && !Tm().LevelCompleted) app_->RunFrame(1.0f / 30.0f);
        return Tm().LevelCompleted ? Tm().levelTime : -1.0f;
    }
};

// 1-12 is driven with keys only, after the first press that closes the task text.
TEST_F(IdleStartTest, AKeyboardOnlyRunDoesNotCountTheIdleTime) {
    hy::Replay replay;
    std::string error;
    ASSERT_TRUE(hy::Replay::ReadFile(HAULYARD_SOURCE_DIR "/data/replays/1-12.replay", replay, error)) << error;
    for (const hy::ReplayEvent& e : replay.events) {
        if (e.event.kind != hy::InputEvent::Kind::KeyDown && e.event.kind != hy::InputEvent::Kind::KeyUp) {
            ASSERT_EQ(e.event.name.rfind("BtnDlgInfoClose", 0), 0u) << "1-12 must be driven by keys alone";
        }
    }

    const float clicked = Play("1-12", false);
    ASSERT_GT(clicked, 0.0f);
    hy::Time::Reset();
    hy::Input::Reset();
    app_ = std::make_unique<hy::App>();
    const float keyboard = Play("1-12", true);
    ASSERT_GT(keyboard, 0.0f);
    EXPECT_LE(keyboard, clicked) << "the idle time before the first key does not count";
    EXPECT_GT(keyboard, clicked - 1.0f) << "the same run";
}

// A damaged stored best time (-5) is no record: solving the level stores the new time.
TEST_F(IdleStartTest, ANegativeStoredBestTimeIsReplaced) {
    hy::Prefs::SetFloat("BestTimeWorld1Level12", -5.0f);
    const float time = Play("1-12", false);
    ASSERT_GT(time, 0.0f);
    EXPECT_TRUE(Tm().newRecord);
    EXPECT_EQ(hy::Prefs::GetFloat("BestTimeWorld1Level12"), time);
    // And it is in the file, read back as a later run would.
    hy::Prefs::Open((dir_ / "prefs.json").string());
    EXPECT_EQ(hy::Prefs::GetFloat("BestTimeWorld1Level12"), time);
}

}  // namespace
}  // namespace game::testing

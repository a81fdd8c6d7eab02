// The level pilot: script errors, conditions on any field, the macros, the parameter
// search, the player's imprecision and re-flying, over the fixture level.
#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "tests/tools/tools_fixture.h"
#include "tools/pilot_fly.h"
#include "tools/pilot_script.h"

namespace tools_tests {
namespace {

// Tests the pilot in three layers: scripts that are only parsed, scripts flown in this process
// through pilot::Fly, and runs of the built command. Parse errors are thrown as ScriptError, while
// a step that goes wrong in flight leaves its text in the flight's failure field, which is empty
// when the steps held. The command tests look at the exit code and the printed report, and the
// refly test also at the replay files left on disk.
const std::string kPilot = PILOT_BINARY;

pilot::Script Parse(const std::string& body) { return pilot::ParseScript("scene 1-1\n" + body, "t.pilot"); }

// Without a seed the noise option stays unset and the flight is exact. The test is for presence,
// so a seed of 0 would still switch the noise on.
pilot::Flight FlyText(const std::string& body, std::optional<uint64_t> seed = {}) {
    pilot::FlyOptions o;
    if (seed) o.noise = pilot::HumanNoise{*seed};
    return pilot::Fly(Parse(body), o);
}

// Ends with a newline so that a test can append its own steps directly.
const std::string kStart = "wait 2 frames\npress BtnDlgInfoCloseOneRow\n";

TEST(PilotScript, ErrorsNameTheLineAndTheProblem) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Several rows are near misses of valid lines: "lower 2" lacks the "to" that the crane test
    // below writes, and "param X 5 1 1" runs from 5 down to 1.
    const Case cases[] = {
        {"wait until truck.x <> 3", "t.pilot:2: unknown comparison '<>'"},
        {"wait until truck.x < 3 and", "t.pilot:2: expected a condition"},
        {"wait until truck < 3", "t.pilot:2: 'truck' is not object.property"},
        {"wait until touching crate", "t.pilot:2: 'touching' takes two objects"},
        {"hold d until goal within many", "t.pilot:2: the frame limit must be a whole number"},
        {"drive truck to far", "t.pilot:2: 'far' is not a number"},
        {"steer crane/Arm3.x to 4", "t.pilot:2: 'steer' needs 'with KEY,KEY'"},
        {"lift crate to 3 with w", "t.pilot:2: 'with' takes two keys"},
        {"crane crane crate over 4 lower 2", "t.pilot:2: unexpected 'lower'"},
        {"drive truck to $FAR", "t.pilot:2: no parameter '$FAR'"},
        {"param X 5 1 1", "t.pilot:2: a parameter needs FROM <= TO"},
        {"jump", "t.pilot:2: unknown step"},
    };
    for (const Case& c : cases) {
        // The try block sits inside the loop, so a line that is wrongly accepted is recorded and
        // the remaining lines are still tried.
        try {
            Parse(c.line);
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const pilot::ScriptError& e) {
            EXPECT_NE(e.message.find(c.message), std::string::npos) << c.line << " -> " << e.message;
        }
    }
    // Calls ParseScript directly, because Parse would add the very scene line that has to be
    // absent here.
    EXPECT_THROW(pilot::ParseScript("wait 2 frames\n", "t.pilot"), pilot::ScriptError) << "no scene line";
}

// The condition must group as goal or (truck.x > 1 and still truck van), although it is written
// without brackets.
TEST(PilotScript, ConditionsJoinWithAndBeforeOr) {
    const pilot::Script s = Parse("wait until goal or truck.x > 1 and still truck van within 9");
    // The body is a single line, yet two steps come out: the scene line is step 0 and the wait is
    // step 1. The check is fatal because step 1 is read next.
    ASSERT_EQ(s.steps.size(), 2u);
    const pilot::Condition& c = *s.steps[1].until;
    EXPECT_EQ(c.kind, pilot::Condition::Kind::Or);
    EXPECT_EQ(c.left->kind, pilot::Condition::Kind::Goal);
    // Fatal, since the lines below follow the right-hand branch of this node, which only a joined
    // condition is sure to have.
    ASSERT_EQ(c.right->kind, pilot::Condition::Kind::And);
    EXPECT_EQ(c.right->right->kind, pilot::Condition::Kind::Still);
    EXPECT_EQ(c.right->right->objects, (std::vector<std::string>{"truck", "van"}));
    EXPECT_EQ(s.steps[1].within, 9);
    // Parameters are read before the steps and take their first value unless given one.
    const pilot::Script p = pilot::ParseScript("scene 1-1\ndrive truck to $X\nparam X 2 4 1\n", "t.pilot", {{"X", 3.5}});
    // 3.5 lies between the listed values 2, 3 and 4, so a value given from outside is taken as it
    // is and not rounded to a step.
    EXPECT_EQ(p.steps[1].target, 3.5);
    // The end of the range counts as a value: 2 to 4 in steps of 1 gives three values.
    EXPECT_EQ(p.params.at(0).Values(), (std::vector<double>{2, 3, 4}));
}

TEST_F(ToolsTest, ConditionsReadFieldsLoadAreasAndContacts) {
    // The crate stands in the truck's bed: it is loaded, touches the bed, and is not grabbed.
    const pilot::Flight ok = FlyText(kStart +
                                     "wait until truck.loaded == 1 and crate.Crate1LightScript.IsGrabbed == 0 within 60\n"
                                     "wait until touching crate truck within 60\n"
                                     "wait until still within 200\n"
                                     "wait until goal or LapTimeManager.ListOfActiveItemGameObjects == 1 within 1\n");
    EXPECT_TRUE(ok.failure.empty()) << ok.failure;
    // An unknown field, vehicle property or object parses without error and is found only in
    // flight, when there is a loaded level to look it up in.
    const pilot::Flight noField = FlyText(kStart + "wait until crate.Weight > 1\n");
    EXPECT_NE(noField.failure.find("'crate' has no number field 'Weight'"), std::string::npos) << noField.failure;
    const pilot::Flight noCar = FlyText(kStart + "wait until crate.loaded > 0\n");
    EXPECT_NE(noCar.failure.find("'crate' is no vehicle"), std::string::npos) << noCar.failure;
    const pilot::Flight noObject = FlyText(kStart + "wait until lorry.x > 0\n");
    EXPECT_NE(noObject.failure.find("t.pilot:4: no object 'lorry'"), std::string::npos) << noObject.failure;
}

// Flies a script made of macros, then plays its recorded replay in a new App, to show that the
// recording alone is enough to repeat the run.
TEST_F(ToolsTest, MacrosDriveToTheTargetAndTheReplayPlaysTheSameRun) {
    const pilot::Flight f = pilot::Fly(pilot::ParseScript(ReadText(kFixtures + "/pilots/1-1.macros.pilot"),
                                                          "1-1.macros.pilot"),
                                       {});
    // Fatal, because playing back a flight that missed its goal would say nothing about the
    // replay.
    ASSERT_TRUE(f.Solved()) << pilot::Describe(f);
    // Played back, the replay reaches the same goal at the same time.
    tools::BeginRun(false, "macros");
    hy::App app;
    std::string error;
    ASSERT_TRUE(app.EnterScene("1-1", error)) << error;
    const hy::RunResult r = tools::PlayReplay(app, f.replay, 3000);
    tools::EndRun();
    EXPECT_EQ(r.kind, hy::RunResult::Kind::Goal);
    // Compared exactly, with no tolerance: playback has to reach the goal at the same simulated
    // time as the flight.
    EXPECT_EQ(r.time, f.result.time);
}

// Each wait repeats the macro's own bounds: -15.5 with tolerance 0.3 gives -15.8 to -15.2, and -18
// with 0.4 gives -18.4 to -17.6. The limit of one frame means the macro must already have arrived
// when it ends.
TEST_F(ToolsTest, DriveStopsWithinItsToleranceAndLearnsWhichKeyIsWhich) {
    // The flipped van faces left; "drive" finds out which key moves it which way.
    const pilot::Flight f = FlyText(kStart +
                                    "drive van to -15.5 tolerance 0.3\n"
                                    "wait until van/Body.x > -15.8 and van/Body.x < -15.2 within 1\n"
                                    "steer van/Body.x to -18 with a,d tolerance 0.4\n"
                                    "wait until van/Body.x > -18.4 and van/Body.x < -17.6 within 1\n");
    EXPECT_TRUE(f.failure.empty()) << f.failure;
    // The target lies beyond the truck, so the macro has to notice that the van no longer gets
    // ahead and name the stall as its failure.
    const pilot::Flight blocked = FlyText(kStart + "drive van to -5 within 600\n");
    EXPECT_NE(blocked.failure.find("stalled at"), std::string::npos) << "the truck stands in the way: " << blocked.failure;
}

// The first crane step moves the empty hook and the second names the crate, so it is the load and
// not the hook that has to end up over the mark. The scene differs from the other flights, hence
// the direct call to ParseScript.
TEST_F(ToolsTest, CraneMacroBringsTheHangingLoadOverItsMarkAndLowersIt) {
    const pilot::Flight f = pilot::Fly(
        pilot::ParseScript("scene TestCrane\n" + kStart +
                               "crane crane crane/Grab over -6.05 lower to 2.15\n"
                               "wait until crane/Grab.x > -6.2 and crane/Grab.x < -5.9 and crane/Grab.y < 2.3 within 1\n"
                               "press BtnGrabItem\n"
                               "wait until crane.grabbed == 1 and crate.grabbed == 0 within 30\n"  // the hook does not mark the item

                               "lift crate to 4.6\n"
                               "crane crane crate over -1.5\n"
                               // (since the hook's centre of mass sits low the load swings on
                               // further: within 0.3 m, not 0.15 m, of its mark)
                               "wait until crate.x > -1.8 and crate.x < -1.2 and crate.y > 4.4 within 1\n",
                           "crane.pilot"),
        {});
    EXPECT_TRUE(f.failure.empty()) << f.failure;
}

TEST_F(ToolsTest, ImprecisionIsSeededAndChangesTheRun) {
    const std::string body = kStart + "hold d until truck/Body.x > 5\nwait 30 frames\nhold d until goal within 600\n";
    const pilot::Flight exact = FlyText(body);
    // Seed 3 is flown twice to show that it repeats, and seed 4 once to show that another seed
    // differs.
    const pilot::Flight a = FlyText(body, 3), again = FlyText(body, 3), b = FlyText(body, 4);
    // All of them must solve, so the differences found below lie between runs that succeed, not
    // between a success and a failure.
    ASSERT_TRUE(exact.Solved() && a.Solved() && b.Solved()) << pilot::Describe(a) << " / " << pilot::Describe(b);
    // Replays are compared as text, so a single input that moves by one frame counts as a
    // difference.
    EXPECT_EQ(a.replay.ToText(), again.replay.ToText()) << "one seed, one run";
    EXPECT_NE(a.replay.ToText(), exact.replay.ToText());
    EXPECT_NE(a.replay.ToText(), b.replay.ToText());
}

// Runs the built program twice: once to search for a parameter value, and once to fly two pilots
// repeatedly with that value fixed.
TEST_F(ToolsTest, TheCommandSearchesParametersAndReportsJitter) {
    int code = 0;
    const std::string data = " --data " + FixtureData();
    const fs::path out = fs::temp_directory_path() / ("haulyard-search-" + std::to_string(::getpid()) + ".replay");
    const std::string search = RunCommand(kPilot + " " + kFixtures + "/pilots/1-1.search.pilot --out " + out.string() + data, code);
    EXPECT_EQ(code, 0) << search;
    // A value that fails is reported with the script line whose condition did not hold, and the
    // search goes on: the exit code is still 0.
    EXPECT_NE(search.find("STOP=0 " + kFixtures + "/pilots/1-1.search.pilot:8: the condition did not hold"), std::string::npos) << search;
    // The value chosen keeps a margin. A working value right beside a failing one would be 1 step
    // away, while 12 is 2 steps from the nearest failure.
    EXPECT_NE(search.find("chosen STOP=12 (2 steps from the nearest that fails)"), std::string::npos) << search;
    fs::remove(out);

    // The value found above is set by hand here, so the search script flies as a fixed pilot next
    // to the plain one.
    const std::string jitter = RunCommand(kPilot + " " + kFixtures + "/pilots/1-1.pilot " + kFixtures +
                                       "/pilots/1-1.search.pilot --set STOP=12 --jitter 6" + data,
                                   code);
    EXPECT_EQ(code, 0) << jitter;
    EXPECT_NE(jitter.find("| 1-1 | 6 | 6 |"), std::string::npos) << jitter;
    EXPECT_NE(jitter.find("| 1-1.search | 6 | 6 |"), std::string::npos) << jitter;
}

// Sets up three pilots with a different outcome each, reflies them, then removes two and reflies
// to show that a second run has nothing left to change.
TEST_F(ToolsTest, ReflyReportsChangedBrokenAndShortcutReplays) {
    const fs::path dir = fs::temp_directory_path() / ("haulyard-refly-test-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since a stray pilot or replay
    // would change the counts below.
    fs::remove_all(dir);
    fs::create_directories(dir / "pilots");
    fs::create_directories(dir / "replays");
    // The pilot is copied so that the command writes its replays into the temporary directory and
    // leaves the fixtures alone.
    fs::copy_file(kFixtures + "/pilots/1-1.pilot", dir / "pilots/1-1.pilot");
    // A pilot that no longer reaches its goal, over a replay that still does; a shortcut
    // that solves; and a stale replay for the fixture.
    WriteText((dir / "pilots/1-1.slow.pilot").string(), "scene 1-1\n" + kStart + "hold d until goal within 30\n");
    // This pilot gets no replay file, so its old result is shown as a dash and reaching the goal
    // counts as a shortcut that works. Its 900 frames are enough for that, while the 30 of the
    // slow pilot are not.
    WriteText((dir / "pilots/1-1.naive.pilot").string(), "scene 1-1\n" + kStart + "hold d until goal within 900\n");
    // Only a header and no input, so playing it gives no result and the refly has to replace it.
    WriteText((dir / "replays/1-1.replay").string(), "haulyard-replay 1\nscene 1-1\n# flown from 1-1.pilot\n");
    fs::copy_file(dir / "replays/1-1.replay", dir / "replays/1-1.slow.replay");
    int code = 0;
    const std::string cmd = kPilot + " --refly --pilots " + (dir / "pilots").string() + " --replays " +
                            (dir / "replays").string() + " --data " + FixtureData();
    const std::string first = RunCommand(cmd, code);
    // The code is 1 although one replay was written, so a caller can tell that some pilots need
    // attention.
    EXPECT_EQ(code, 1) << first;
    EXPECT_NE(first.find("| 1-1 | no result | goal 1-1 time 4.9 | changed, written |"), std::string::npos) << first;
    EXPECT_NE(first.find("| 1-1.naive | - | goal 1-1 time 4.9 | SOLVES: the shortcut works |"), std::string::npos) << first;
    EXPECT_NE(first.find("| 1-1.slow | no result |"), std::string::npos) << first;
    EXPECT_NE(first.find("NO LONGER SOLVES; replay kept"), std::string::npos) << first;
    // The three pilots fall into one group each: 1-1 changed, slow no longer solves, naive is a
    // shortcut.
    EXPECT_NE(first.find("3 pilots: 1 replays changed, 1 no longer solve, 1 shortcuts solve"), std::string::npos) << first;
    // A failed flight must not overwrite the replay on disk, so the file is compared whole.
    EXPECT_EQ(ReadText((dir / "replays/1-1.slow.replay").string()), "haulyard-replay 1\nscene 1-1\n# flown from 1-1.pilot\n");
    // Calling rfind with position 0 looks for a match at the very start only, which makes this a
    // test for a prefix.
    EXPECT_EQ(ReadText((dir / "replays/1-1.replay").string()).rfind("haulyard-replay 1\nscene 1-1\n# flown from 1-1.pilot\n2 press", 0), 0u)
        << "a written replay keeps the old file's header comment";
    // A shortcut that solves is only reported; no replay is recorded for it.
    EXPECT_FALSE(fs::exists(dir / "replays/1-1.naive.replay"));

    // With both gone only 1-1 is flown again. The slow replay stays behind without a pilot, and
    // the exit code of 0 below shows that this is no error.
    fs::remove(dir / "pilots/1-1.slow.pilot");
    fs::remove(dir / "pilots/1-1.naive.pilot");
    const std::string second = RunCommand(cmd, code);
    EXPECT_EQ(code, 0) << second;
    // The old result now comes from the replay the first run wrote, and it matches the new flight
    // at 4.9, so nothing is rewritten.
    EXPECT_NE(second.find("| 1-1 | goal 4.9 | goal 1-1 time 4.9 | unchanged |"), std::string::npos) << second;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tools_tests

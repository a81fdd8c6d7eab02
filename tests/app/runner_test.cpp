// The program end to end: the built haulyard binary, run as a player or CI would.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/replay.h"

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind. The exit code starts at -1, a value Run never produces,
// since it yields 0 to 255 or 128 plus a signal number.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    /// The last line on stdout ("" when there is none).
    std::string LastLine() const {
        // Works on a copy, and drops one final newline first, or the search from the end would
        // find that newline and return "". With "a\nb\n" the copy becomes "a\nb", the newline is
        // found at index 1 and the result is "b". Text without a newline comes back whole.
        std::string s = out;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        const size_t nl = s.rfind('\n');
        return nl == std::string::npos ? s : s.substr(nl + 1);
    }
};

// Reads the bytes unchanged. A file that cannot be opened gives "", the same as an empty one, so
// callers that need the file to exist must check that separately.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file, making missing parent folders first, so tests can write
// "baddata/scenes/Empty.json" in one call.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a child process is started to read it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test a folder of its own and runs the binary as a child process in it. Preferences,
// XDG_DATA_HOME and the captured output all point into that folder, so tests share no files
// through them.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(::testing::TempDir()) / "runner-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, which is why it gets a writable
        // buffer and dir_ is taken from tmpl afterwards. A failure here is fatal, so the test body
        // does not run with an empty dir_.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the fixture.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// Runs the program with these arguments; preferences always go to this test's folder.
    Outcome Run(std::vector<std::string> args, bool withDisplay = true) {
        // The binary's path becomes argv[0], followed by the preferences option and then the
        // test's own arguments. args was passed by value, so the caller's list stays as it was.
        args.insert(args.begin(), {HAULYARD_BINARY, "--prefs", (dir_ / "prefs.json").string()});
        // Each call reuses and truncates these two files. The text is copied into the Outcome
        // before returning, so results of earlier runs stay valid. Files also let the parent wait
        // first and read later; with pipes, a child that wrote a lot could block while the parent
        // was still waiting.
        const fs::path outFile = dir_ / "stdout.txt";
        const fs::path errFile = dir_ / "stderr.txt";
        const pid_t pid = ::fork();
        // From here to _Exit is the child. Its redirections and environment changes do not reach
        // the test process.
        if (pid == 0) {
            const int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
            // Both variables go, as either one could lead to a display, X11 through the first and
            // Wayland through the second.
            if (!withDisplay) {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
            }
            // These pointers lead into the strings of args, which must stay alive and unchanged
            // until execv. The closing null marks the end of the list.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            // Reached when execv could not start the binary. _Exit leaves at once without running
            // exit handlers or flushing buffers inherited from the test process. 127 is the
            // shell's code for a command that was not found, and no test here expects it.
            std::_Exit(127);
        }
        Outcome r;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal has no exit code, so it gets 128 plus the signal number as in
        // a shell: a segmentation fault, signal 11, reads as 139. A crash therefore cannot pass
        // for the 0, 1 or 2 that the tests expect.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadText(outFile);
        r.err = ReadText(errFile);
        return r;
    }

    fs::path dir_;
};

TEST_F(RunnerTest, HeadlessRunWithoutAResultTimesOut) {
    // Nothing in this run ends the scene, so the time limit does. That counts as a failure, with
    // exit code 1, and the last line on stdout names the scene.
    const Outcome r = Run({"--headless", "--scene", "Empty", "--max-seconds", "5"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.LastLine(), "timeout Empty");
}

TEST_F(RunnerTest, BadArgumentsAndDataExitWithAMessage) {
    WriteText(dir_ / "bad.replay", "haulyard-replay 1\nscene Empty\n10 key-down d\n5 key-up d\n");
    // A well-formed replay, so the failure comes from loading the scene it names.
    WriteText(dir_ / "other.replay", "haulyard-replay 1\nscene nonexistent\n");
    // The second "Default" is the fault, reported as layers[1] because indexes start at 0. The
    // scene written beside it is valid, leaving the settings as the thing to complain about.
    WriteText(dir_ / "baddata" / "settings.json", R"({"layers": ["Default", "Default"]})");
    WriteText(dir_ / "baddata" / "scenes" / "Empty.json", R"({"objects": []})");
    const std::string badReplay = (dir_ / "bad.replay").string();
    const std::string badData = (dir_ / "baddata").string();
    // The message is a part that stderr must contain, not the whole text. Paths are built from
    // dir_ because the folder's name differs in each run.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--scene", "nonexistent"}, "cannot load scene 'nonexistent': "},
        {{"--headless", "--scene", "../x"}, "cannot load scene '../x': not a valid scene name"},
        {{"--headless", "--scene", "/etc/passwd"}, "cannot load scene '/etc/passwd': not a valid scene name"},
        {{"--headless", "--replay", (dir_ / "other.replay").string()}, "cannot load scene 'nonexistent'"},
        {{"--headless", "--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames", "ten"}, "--frames expects a whole number"},
        {{"--headless", "extra"}, "unexpected argument 'extra'"},
        {{"--headless", "--replay", badReplay}, badReplay + ":4: frame 5 is before frame 10"},
        {{"--headless", "--replay", (dir_ / "missing.replay").string()}, "missing.replay: cannot open the replay"},
        {{"--headless", "--data", badData, "--scene", "Empty"}, badData + "/settings.json: layers[1]: layer 'Default'"},
        {{"--headless", "--data", (dir_ / "nodata").string()}, "nodata' does not exist"},
        {{"--headless", "--scene", "Empty", "--screenshot", (dir_ / "s.png").string(), "--frames", "2"},
         "cannot save the screenshot"},
    };
    for (const auto& c : cases) {
        const Outcome r = Run(c.args);
        // Labels a failure with the case's last argument, which is usually the bad one.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
        // Complaints belong on stderr; stdout stays empty so that a script reading results from it
        // sees none.
        EXPECT_EQ(r.out, "");
    }
    const Outcome usage = Run({"--nope"});
    EXPECT_NE(usage.err.find("usage: haulyard"), std::string::npos) << usage.err;
}

TEST_F(RunnerTest, HelpAndVersion) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match at position 0 alone, so this tests that the
    // text starts with the usage line.
    EXPECT_EQ(help.out.rfind("usage: haulyard", 0), 0u) << help.out;
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // HAULYARD_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time. The comparison is exact, so any extra line would fail it.
    EXPECT_EQ(version.out, "haulyard " HAULYARD_VERSION "\n");
}

TEST_F(RunnerTest, TheSameReplayGivesTheSameRunAndRecordsItself) {
    const fs::path input = dir_ / "in.replay";
    // Mixes keys, named buttons, a pointer with a fractional position, text, the back event and a
    // changed dt, so that a kind the recorder dropped would show up in the comparison below.
    WriteText(input,
              "haulyard-replay 1\nscene Empty\n# a little of everything\n"
              "3 key-down d\n10 press BtnGrabItem\n12 release BtnGrabItem\n20 pointer-down 0 640 360\n"
              "21 pointer-move 0 650.5 360\n22 pointer-up 0 650.5 360\n30 text 12\n40 key-up d\n45 back\n"
              "50 dt 0.05\n");
    const fs::path rec1 = dir_ / "rec1.replay";
    const fs::path rec2 = dir_ / "rec2.replay";
    // The two runs differ in the recording's path alone, so any difference in their output or
    // recordings comes from the program itself.
    const Outcome a = Run({"--headless", "--replay", input.string(), "--max-seconds", "3", "--record", rec1.string()});
    const Outcome b = Run({"--headless", "--replay", input.string(), "--max-seconds", "3", "--record", rec2.string()});
    EXPECT_EQ(a.exitCode, 1) << a.err;
    EXPECT_EQ(a.LastLine(), "timeout Empty");  // the replay's scene, as no --scene was given
    EXPECT_EQ(b.exitCode, a.exitCode);
    EXPECT_EQ(b.out, a.out);
    // Compared byte for byte. Two missing files would also be equal here, so it is the ReadFile of
    // rec1 below that proves a recording was written.
    EXPECT_EQ(ReadText(rec2), ReadText(rec1));

    // The recording holds the replay's events and its odd dt, and plays the same way.
    hy::Replay in, rec;
    std::string error;
    // Fatal on failure, as the comparisons that follow would otherwise look at a replay that was
    // not read.
    ASSERT_TRUE(hy::Replay::ReadFile(input.string(), in, error)) << error;
    ASSERT_TRUE(hy::Replay::ReadFile(rec1.string(), rec, error)) << error;
    EXPECT_EQ(rec.scene, "Empty");
    EXPECT_EQ(rec.frameDt, in.frameDt);
    // Also fatal, because the loop uses one index for both lists.
    ASSERT_EQ(rec.events.size(), in.events.size());
    for (size_t i = 0; i < in.events.size(); ++i) {
        EXPECT_EQ(rec.events[i].frame, in.events[i].frame);
        EXPECT_EQ(rec.events[i].event.kind, in.events[i].event.kind);
        EXPECT_EQ(rec.events[i].event.name, in.events[i].event.name);
    }
    // Closes the circle: the recording, used as input, must print what the original replay
    // printed.
    const Outcome c = Run({"--headless", "--replay", rec1.string(), "--max-seconds", "3"});
    EXPECT_EQ(c.out, a.out);
}

TEST_F(RunnerTest, DataFolderAndFrameLimit) {
    // This folder gets the shipped settings but a single scene of its own, so a scene found in it
    // cannot have come from the shipped data.
    WriteText(dir_ / "data" / "settings.json", ReadText(HAULYARD_SOURCE_DIR "/data/settings.json"));
    WriteText(dir_ / "data" / "scenes" / "Tiny.json", R"({"objects": [{"name": "thing"}]})");
    const Outcome r = Run({"--headless", "--data", (dir_ / "data").string(), "--scene", "Tiny", "--frames", "3"});
    // Reaching the frame limit is a normal end, with exit code 0 and nothing on stdout, unlike
    // --max-seconds, which ends with 1 and a timeout line.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // "Empty" exists in the shipped data but not here, so the failure shows that --data replaces
    // that folder and does not add to it.
    const Outcome missing = Run({"--headless", "--data", (dir_ / "data").string(), "--scene", "Empty"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot load scene 'Empty'"), std::string::npos) << missing.err;
}

TEST_F(RunnerTest, WindowWithoutADisplaySaysWhatToDo) {
    const Outcome r = Run({"--scene", "Empty", "--max-seconds", "1"}, /*withDisplay=*/false);
    // Some systems can open a window without either variable. The situation under test does not
    // arise there, so the test is skipped, not failed.
    if (r.exitCode != 2) GTEST_SKIP() << "a window opened without a display (exit " << r.exitCode << ")";
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

/// A copy of the shipped data folder to spoil; returns its path.
fs::path CopyOfData(const fs::path& dir) {
    const fs::path data = dir / "data";
    // Without the recursive option the subfolders' contents would be left behind. Existing files
    // are not overwritten but raise an error, so call this once per test folder.
    fs::copy(HAULYARD_SOURCE_DIR "/data", data, fs::copy_options::recursive);
    return data;
}

// Sprites were read only by the window, and sounds looked up only when played: a bad
// sprite file, an unknown sprite or sound ran on with exit 0 headless.
TEST_F(RunnerTest, BadSpritesAndSoundsAreNamedLikeOtherBadData) {
    // The sprite cases are written before any Spoilt.json exists, so their messages must appear
    // although the scene asked for is not there yet. The last two cases write that scene and leave
    // the sprites as shipped.
    const fs::path data = CopyOfData(dir_);
    const std::string sprites = (data / "sprites").string();
    const std::string scene = (data / "scenes" / "Spoilt.json").string();
    // Positions in the messages follow from the texts. The cut-off file has 13 characters, so its
    // error is at column 14. In the deep one the brace is level 1 and twelve characters precede
    // the brackets, so the 200th bracket, at column 212, opens level 201. 1e400 is beyond the
    // largest double, about 1.8e308.
    const struct {
        const char* name;
        fs::path file;
        std::string text;
        int exitCode;
        std::string message;
    } cases[] = {
        {"sprite file not JSON", data / "sprites" / "zz.json", "{\"sprites\": [", 2,
         "error: " + sprites + "/zz.json: parse error at line 1, column 14: syntax error"},
        {"sprite number too large", data / "sprites" / "zz.json",
         R"({"sprites": [{"name": "x", "shapes": [{"type": "box", "size": [1e400, 1]}]}]})", 2,
         "error: " + sprites + "/zz.json: number overflow"},
        {"sprite nested deep", data / "sprites" / "zz.json", "{\"sprites\": " + std::string(300000, '['), 2,
         "error: " + sprites + "/zz.json: line 1, column 212: lists and objects nest more than 200 levels deep"},
        {"bad shape", data / "sprites" / "zz.json", R"({"sprites": [{"name": "x", "shapes": [{"type": "blob"}]}]})", 2,
         "error: " + sprites + "/zz.json: sprites[0].shapes[0].type: unknown shape type 'blob'"},
        {"unknown sprite", scene,
         R"({"include": ["Empty"], "objects": [{"name": "s", "components": [{"type": "SpriteRenderer", "sprite": "Nope"}]}]})",
         2, scene + ": objects[0].components[0]: field 'sprite' of SpriteRenderer: unknown sprite 'Nope'"},
        {"missing sound", scene,
         R"({"include": ["Empty"], "objects": [
              {"name": "a", "components": [{"type": "AudioSource", "clip": "boom", "playOnEnable": true}]},
              {"name": "b", "components": [{"type": "AudioSource", "clip": "boom", "playOnEnable": true}]}]})",
         0, "warning: " + scene + ": objects[0].components[0]: field 'clip' of AudioSource: unknown sound 'boom'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's bad sprite file, which would otherwise fail the scene
        // cases too. Removing a file that does not exist is no error.
        fs::remove(data / "sprites" / "zz.json");
        WriteText(c.file, c.text);
        const Outcome r = Run({"--headless", "--data", data.string(), "--scene", "Spoilt", "--frames", "5"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.exitCode == 0) {
            // Two objects ask for the same unknown sound, yet one line is expected, naming the
            // first of them.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;  // one warning, then silence
        }
    }
    fs::remove(data / "sprites" / "zz.json");
    // The counterpart of the unknown sprite case: the same scene with a sprite name that exists
    // must run with nothing on stderr, so the failures above come from the spoilt parts.
    WriteText(scene, R"({"include": ["Empty"], "objects": [{"name": "s", "components": [{"type": "SpriteRenderer", "sprite": "crate-light"}]}]})");
    const Outcome good = Run({"--headless", "--data", data.string(), "--scene", "Spoilt", "--frames", "5"});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(good.err, "");
}

// Includes and prefab children that use each other several times build exponentially
// many objects; the loader's budget stops them, and the run's time limit covers loading.
TEST_F(RunnerTest, ScenesThatFanOutAreStoppedByTheBudgetAndTheTimeLimit) {
    const fs::path data = CopyOfData(dir_);
    // Writes a chain of files, kind0 to kind<levels>, where each names the next one width times
    // and the last is a leaf. "Inc" makes scenes that include each other; any other kind makes
    // prefabs with children. Level n is thus reached width^n times from very few files.
    auto fanOut = [&](const std::string& kind, int levels, int width) {
        for (int i = 0; i < levels; ++i) {
            const std::string next = kind + std::to_string(i + 1);
            std::string list;
            for (int k = 0; k < width; ++k) {
                if (k) list += ", ";
                // An include is a bare name such as "Inc1", a child an object such as {"prefab":
                // "Pre1"}.
                list += kind == "Inc" ? "\"" + next + "\"" : R"({"prefab": ")" + next + "\"}";
            }
            if (kind == "Inc")
                WriteText(data / "scenes" / (kind + std::to_string(i) + ".json"),
                          R"({"include": [)" + list + R"(], "objects": [{"name": "o"}]})");
            else
                WriteText(data / "prefabs" / (kind + std::to_string(i) + ".json"), R"({"name": "p", "children": [)" + list + "]}");
        }
        // The leaf ends the chain. Without it the last level would name a missing file, and the
        // run could fail for that reason instead.
        if (kind == "Inc") WriteText(data / "scenes" / (kind + std::to_string(levels) + ".json"), R"({"objects": [{"name": "leaf"}]})");
        else WriteText(data / "prefabs" / (kind + std::to_string(levels) + ".json"), R"({"name": "leaf"})");
    };
    // 13 small files, but 6^12 is about 2.2 billion leaves, far more than could be built within
    // the test's time.
    fanOut("Inc", 12, 6);   // 6^12 scenes
    fanOut("Pre", 12, 6);   // 6^12 objects
    WriteText(data / "scenes" / "Prefabs.json", R"({"objects": [{"prefab": "Pre0"}]})");
    // One tree has 1 + 6 + 36 + 216 + 1296 = 1555 instances, and two make 3110, well below the
    // budget of 20000.
    fanOut("Mid", 4, 6);    // 2 x 1555 instances: under the budget, but not instant
    WriteText(data / "scenes" / "Mid.json", R"({"objects": [{"prefab": "Mid0"}, {"prefab": "Mid0"}]})");
    // "Mid" appears twice with the same data: it fails under a tiny time limit and passes with a
    // frame limit, so the first result is due to the limit and not the scene. The empty message
    // matches any stderr.
    const struct {
        const char* scene;
        std::vector<std::string> extra;
        int exitCode;
        std::string message;
    } cases[] = {
        {"Inc0", {}, 2, "builds more than 20000 objects, includes and prefab instances"},
        {"Prefabs", {}, 2, "builds more than 20000 objects, includes and prefab instances"},
        {"Mid", {"--max-seconds", "0.0001"}, 1, "loading ran past the time limit"},
        {"Mid", {"--frames", "2"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        std::vector<std::string> args = {"--headless", "--data", data.string(), "--scene", c.scene};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto start = std::chrono::steady_clock::now();
        const Outcome r = Run(args);
        // A generous bound, meant to separate stopping early from building everything and not to
        // measure speed. The steady clock is not affected by changes to the system time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.exitCode == 1) {
            // Running out of time while loading ends like running out while playing, with the same
            // last line on stdout.
            EXPECT_EQ(r.LastLine(), std::string("timeout ") + c.scene);
        }
    }
}

// "Again" reloads the scene that runs; the crane test scene carries level 1-4's numbers
// and used to restart level 1-4.
TEST_F(RunnerTest, AgainReloadsTheSceneThatRuns) {
    // The button goes down in frame 30 and up in frame 31, which leaves about half of the 60
    // frames for the reload to happen and reach the trace.
    WriteText(dir_ / "again.replay", "haulyard-replay 1\nscene TestCrane\n30 press BtnAgain\n31 release BtnAgain\n");
    const fs::path trace = dir_ / "trace.txt";
    const Outcome r = Run({"--headless", "--replay", (dir_ / "again.replay").string(), "--frames", "60", "--trace",
                           trace.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string log = ReadText(trace);
    // The scene entered after the press (the last request of a frame wins).
    EXPECT_NE(("\n" + log).find("\nscene TestCrane\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("scene 1-4"), std::string::npos) << log;
}

// Every piece of input a message echoes is escaped and cut: control characters could
// retitle or clear the terminal, and a 1 MB line would be printed whole.
TEST_F(RunnerTest, EchoedInputIsEscapedAndShort) {
    // 1 MB in files; 100 kB on the command line (the system's limit for one argument).
    const std::string hostile = "\x1b]0;owned\x07\x1b[2J" + std::string(1 << 20, 'x');
    // Cutting from the front keeps the control characters, so the short form tests escaping as
    // well as length.
    const std::string arg = hostile.substr(0, 100000);
    // Each replay puts the text in another field: scene name, event word, frame number, seed and
    // format version.
    WriteText(dir_ / "scene.replay", "haulyard-replay 1\nscene " + hostile + "\n");
    WriteText(dir_ / "event.replay", "haulyard-replay 1\nscene Empty\n3 " + hostile + "\n");
    WriteText(dir_ / "frame.replay", "haulyard-replay 1\nscene Empty\n" + hostile + " press x\n");
    WriteText(dir_ / "seed.replay", "haulyard-replay 1\nseed " + hostile + "\nscene Empty\n");
    WriteText(dir_ / "version.replay", "haulyard-replay " + hostile + "\n");
    // The last case uses 200 characters as a file name, below the usual limit of 255 bytes, so
    // that the file is simply missing.
    const std::vector<std::string> cases[] = {
        {"--headless", "--scene", arg},
        {"--headless", "--frames", arg},
        {"--headless", "--max-seconds", arg},
        {"--headless", "--" + arg},
        {"--headless", "--data", arg},
        {"--headless", "--replay", (dir_ / "scene.replay").string()},
        {"--headless", "--replay", (dir_ / "event.replay").string()},
        {"--headless", "--replay", (dir_ / "frame.replay").string()},
        {"--headless", "--replay", (dir_ / "seed.replay").string()},
        {"--headless", "--replay", (dir_ / "version.replay").string()},
        {"--headless", "--replay", (dir_ / hostile.substr(0, 200)).string()},
    };
    for (const auto& args : cases) {
        // The labels are cut as well, or a failing test would print the long text itself.
        SCOPED_TRACE(args.back().substr(0, 60));
        const Outcome r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.substr(0, 300);
        EXPECT_EQ(r.out, "");
        const std::string firstLine = r.err.substr(0, r.err.find('\n'));
        EXPECT_LT(firstLine.size(), 600u) << firstLine.substr(0, 300);
        // The doubled backslashes mean the literal characters \x1B and \x07. This shows the text
        // was echoed in escaped form and not just left out.
        EXPECT_NE(firstLine.find("\\x1B]0;owned\\x07"), std::string::npos) << firstLine;
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // count as control characters.
        for (char ch : r.err) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n') << firstLine;
    }
}

}  // namespace

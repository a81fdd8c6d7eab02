// The program end to end: the built haulyard binary, run as a player or CI would.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    /// The last line on stdout ("" when there is none).
    std::string LastLine() const {
        std::string s = out;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        const size_t nl = s.rfind('\n');
        return nl == std::string::npos ? s : s.substr(nl + 1);
    }
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(::testing::TempDir()) / "runner-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// Runs the program with these arguments; preferences always go to this test's folder.
    Outcome Run(std::vector<std::string> args, bool withDisplay = true) {
        args.insert(args.begin(), {HAULYARD_BINARY, "--prefs", (dir_ / "prefs.json").string()});
        const fs::path outFile = dir_ / "stdout.txt";
        const fs::path errFile = dir_ / "stderr.txt";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
            if (!withDisplay) {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
            }
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            std::_Exit(127);
        }
        Outcome r;
        int status = 0;
        ::waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadText(outFile);
        r.err = ReadText(errFile);
        return r;
    }

    fs::path dir_;
};

TEST_F(RunnerTest, HeadlessRunWithoutAResultTimesOut) {
    const Outcome r = Run({"--headless", "--scene", "Empty", "--max-seconds", "5"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.LastLine(), "timeout Empty");
}

TEST_F(RunnerTest, BadArgumentsAndDataExitWithAMessage) {
    WriteText(dir_ / "bad.replay", "haulyard-replay 1\nscene Empty\n10 key-down d\n5 key-up d\n");
    WriteText(dir_ / "other.replay", "haulyard-replay 1\nscene nonexistent\n");
    WriteText(dir_ / "baddata" / "settings.json", R"({"layers": ["Default", "Default"]})");
    WriteText(dir_ / "baddata" / "scenes" / "Empty.json", R"({"objects": []})");
    const std::string badReplay = (dir_ / "bad.replay").string();
    const std::string badData = (dir_ / "baddata").string();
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
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
        EXPECT_EQ(r.out, "");
    }
    const Outcome usage = Run({"--nope"});
    EXPECT_NE(usage.err.find("usage: haulyard"), std::string::npos) << usage.err;
}

TEST_F(RunnerTest, HelpAndVersion) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: haulyard", 0), 0u) << help.out;
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "haulyard " HAULYARD_VERSION "\n");
}

TEST_F(RunnerTest, TheSameReplayGivesTheSameRunAndRecordsItself) {
    const fs::path input = dir_ / "in.replay";
    WriteText(input,
              "haulyard-replay 1\nscene Empty\n# a little of everything\n"
              "3 key-down d\n10 press BtnGrabItem\n12 release BtnGrabItem\n20 pointer-down 0 640 360\n"
              "21 pointer-move 0 650.5 360\n22 pointer-up 0 650.5 360\n30 text 12\n40 key-up d\n45 back\n"
              "50 dt 0.05\n");
    const fs::path rec1 = dir_ / "rec1.replay";
    const fs::path rec2 = dir_ / "rec2.replay";
    const Outcome a = Run({"--headless", "--replay", input.string(), "--max-seconds", "3", "--record", rec1.string()});
    const Outcome b = Run({"--headless", "--replay", input.string(), "--max-seconds", "3", "--record", rec2.string()});
    EXPECT_EQ(a.exitCode, 1) << a.err;
    EXPECT_EQ(a.LastLine(), "timeout Empty");  // the replay's scene, as no --scene was given
    EXPECT_EQ(b.exitCode, a.exitCode);
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(ReadText(rec2), ReadText(rec1));

    // The recording holds the replay's events and its odd dt, and plays the same way.
    hy::Replay in, rec;
    std::string error;
    ASSERT_TRUE(hy::Replay::ReadFile(input.string(), in, error)) << error;
    ASSERT_TRUE(hy::Replay::ReadFile(rec1.string(), rec, error)) << error;
    EXPECT_EQ(rec.scene, "Empty");
    EXPECT_EQ(rec.frameDt, in.frameDt);
    ASSERT_EQ(rec.events.size(), in.events.size());
    for (size_t i = 0; i < in.events.size(); ++i) {
        EXPECT_EQ(rec.events[i].frame, in.events[i].frame);
        EXPECT_EQ(rec.events[i].event.kind, in.events[i].event.kind);
        EXPECT_EQ(rec.events[i].event.name, in.events[i].event.name);
    }
    const Outcome c = Run({"--headless", "--replay", rec1.string(), "--max-seconds", "3"});
    EXPECT_EQ(c.out, a.out);
}

TEST_F(RunnerTest, DataFolderAndFrameLimit) {
    WriteText(dir_ / "data" / "settings.json", ReadText(HAULYARD_SOURCE_DIR "/data/settings.json"));
    WriteText(dir_ / "data" / "scenes" / "Tiny.json", R"({"objects": [{"name": "thing"}]})");
    const Outcome r = Run({"--headless", "--data", (dir_ / "data").string(), "--scene", "Tiny", "--frames", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const Outcome missing = Run({"--headless", "--data", (dir_ / "data").string(), "--scene", "Empty"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot load scene 'Empty'"), std::string::npos) << missing.err;
}

TEST_F(RunnerTest, WindowWithoutADisplaySaysWhatToDo) {
    const Outcome r = Run({"--scene", "Empty", "--max-seconds", "1"}, /*withDisplay=*/false);
    if (r.exitCode != 2) GTEST_SKIP() << "a window opened without a display (exit " << r.exitCode << ")";
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

}  // namespace

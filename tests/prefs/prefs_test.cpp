// The preferences store against the real file: round trips, damaged files, unwritable
// folders, and a writer killed at random moments.
#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives the same result as an empty one, so tests that care about
// existence check it separately. Binary mode keeps the bytes exact for comparing backups.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces earlier content but makes no folders. The stream closes on return, so the text is in
// the file before the next statement opens it.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Mostly called with a newline to count log messages. The search moves on by one character, so
// overlapping matches count too: "aa" occurs twice in "aaa".
int CountOccurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Comparing bits tells -0.0f from 0.0f, which == treats as equal.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Prefs and Log are reached through static calls, so their state outlives a test. Each test
// therefore gets its own folder and trace file, and TearDown points both away from that folder
// before deleting it.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so it needs a modifiable buffer,
        // and the string holds the real path afterwards.
        std::string tmpl = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        logPath_ = dir_ / "log.txt";
        hy::Log::SetTraceFile(logPath_.string());
    }
    void TearDown() override {
        hy::Log::SetTraceFile("");
        // Leave the store on a file of our own so nothing later writes into this folder.
        hy::Prefs::Open((dir_ / "closed.json").string());
        std::error_code ec;
        // One test takes write permission away from this folder; removing its content needs it
        // back. In the other tests the folder does not exist, and the error code keeps that quiet.
        fs::permissions(dir_ / "ro", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    /// Everything logged so far (closes and reopens the trace in append-free fashion).
    std::string Logged() {
        // The trace is switched off before reading so that the file is closed and complete.
        // Deleting it makes each call return only what came since the last one; tests also call
        // this just to discard earlier messages.
        hy::Log::SetTraceFile("");
        std::string text = ReadText(logPath_);
        fs::remove(logPath_);
        hy::Log::SetTraceFile(logPath_.string());
        return text;
    }

    fs::path dir_;
    fs::path logPath_;
};

TEST_F(PrefsTest, ValuesSurviveReopeningTheFile) {
    const fs::path file = dir_ / "sub" / "folder" / "prefs.json";  // folders made on write
    hy::Prefs::Open(file.string());
    EXPECT_EQ(hy::Prefs::Path(), file.string());
    EXPECT_FALSE(hy::Prefs::HasKey("LevelNumber"));

    // Values that show rounding in a decimal round trip: fractions with no exact binary form,
    // negative zero, and the largest and smallest magnitudes. Checks further down name F0, F1, I1
    // and S1 by index, so the order of these arrays matters.
    const float floats[] = {59.95f, 60.0f, 1e-7f, 0.1f, -0.0f, 7.038531e-26f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            -123456.789f};
    const int32_t ints[] = {0, 3, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t", "Äänitys ✓"};
    for (size_t i = 0; i < std::size(floats); ++i) hy::Prefs::SetFloat("F" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) hy::Prefs::SetInt("I" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) hy::Prefs::SetString("S" + std::to_string(i), strings[i]);
    hy::Prefs::SetInt("Gone", 1);
    hy::Prefs::DeleteKey("Gone");
    // The second write has to replace the type as well as the value. An entry holding two types
    // counts as damage, as the next test shows.
    hy::Prefs::SetFloat("Retyped", 1.5f);
    hy::Prefs::SetInt("Retyped", 2);

    // Opening another file drops the values in memory, so whatever is read after the second Open
    // must have come from disk. Save is not called: the values have to get there without it.
    hy::Prefs::Open((dir_ / "other.json").string());
    EXPECT_FALSE(hy::Prefs::HasKey("I1"));
    hy::Prefs::Open(file.string());

    // The defaults 99 and "x" occur in none of the arrays, so a lost key cannot pass for a stored
    // one.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(hy::Prefs::GetFloat("F" + std::to_string(i), 99.0f)), Bits(floats[i])) << floats[i];
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(hy::Prefs::GetInt("I" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(hy::Prefs::GetString("S" + std::to_string(i), "x"), strings[i]);
    EXPECT_FALSE(hy::Prefs::HasKey("Gone"));
    EXPECT_EQ(hy::Prefs::GetInt("Retyped", 0), 2);
    // A key read as another type gives the default.
    EXPECT_EQ(hy::Prefs::GetInt("F0", 42), 42);
    EXPECT_EQ(hy::Prefs::GetString("I1", "d"), "d");
    EXPECT_EQ(hy::Prefs::GetFloat("S1", 4.0f), 4.0f);

    // The documented shape, readable by any JSON reader.
    const auto doc = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(doc["version"], 1);
    // Each value is an object whose single member is named after its type: ints[1] is 3 and so
    // becomes {"int": 3}.
    EXPECT_EQ(doc["values"]["I1"], nlohmann::json({{"int", 3}}));
    EXPECT_EQ(doc["values"]["F1"], nlohmann::json({{"float", 60.0}}));
    EXPECT_EQ(doc["values"]["S1"], nlohmann::json({{"string", "plain"}}));

    // Reopening shows that the deletion reached the file and not just memory.
    hy::Prefs::DeleteAll();
    hy::Prefs::Open(file.string());
    EXPECT_FALSE(hy::Prefs::HasKey("I1"));
    EXPECT_EQ(Logged(), "");
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    // The store itself writes the good file, so the truncated case is cut from real output.
    hy::Prefs::Open((dir_ / "good.json").string());
    hy::Prefs::SetInt("LevelNumber", 7);
    hy::Prefs::SetString("ConsentAdType", "none");
    const std::string good = ReadText(dir_ / "good.json");

    // The texts fail at different stages: some are not JSON, some have the wrong shape, and some
    // hold a value its type cannot take. 3000000000 is above the int32 limit of 2147483647, and
    // 1e300 is above the float limit of about 3.4e38. One bad value is enough to reject the whole
    // file.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not json", "LevelNumber=7\n"},
        {"not an object", "[1, 2]"},
        {"no values", R"({"version": 1})"},
        {"unknown version", R"({"version": 2, "values": {}})"},
        {"untyped value", R"({"version": 1, "values": {"LevelNumber": 7}})"},
        {"unknown type", R"({"version": 1, "values": {"LevelNumber": {"bool": true}}})"},
        {"int out of range", R"({"version": 1, "values": {"LevelNumber": {"int": 3000000000}}})"},
        {"fraction as int", R"({"version": 1, "values": {"LevelNumber": {"int": 1.5}}})"},
        {"two types", R"({"version": 1, "values": {"LevelNumber": {"int": 1, "string": "a"}}})"},
        {"float out of range", R"({"version": 1, "values": {"Best": {"float": 1e300}}})"},
        // Nested a few hundred thousand levels deep: any recursive walk over it (a dump
        // for the message, a copy) used to overflow the stack at every start.
        {"deep version", R"({"values": {}, "version": )" + std::string(300000, '[') + std::string(300000, ']') + "}"},
        {"deep value", R"({"version": 1, "values": {"A": {"int": )" + std::string(300000, '{') + "}"},
        {"deep brackets only", std::string(400000, '[')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "prefs.json";
        const fs::path aside = dir_ / "prefs.json.corrupt";
        // The cases share one file name. With an old backup still there, the store would choose
        // the next numbered name and the checks below would read the wrong file.
        fs::remove(aside);
        WriteText(file, c.text);
        Logged();

        hy::Prefs::Open(file.string());
        // -5 appears in no case, so getting it back shows that nothing was salvaged from the
        // damaged text.
        EXPECT_EQ(hy::Prefs::GetInt("LevelNumber", -5), -5);
        EXPECT_FALSE(hy::Prefs::HasKey("ConsentAdType"));
        // The damaged file is moved, not copied, which leaves its name free for the fresh one.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadText(aside), c.text);
        const std::string log = Logged();
        // One message is one line, and it has to say where the old content went.
        EXPECT_EQ(CountOccurrences(log, "\n"), 1) << log;
        EXPECT_NE(log.find(aside.string()), std::string::npos) << log;

        // The store goes on with a fresh file.
        hy::Prefs::SetInt("LevelNumber", 2);
        hy::Prefs::Open(file.string());
        EXPECT_EQ(hy::Prefs::GetInt("LevelNumber", -5), 2);
        EXPECT_EQ(ReadText(aside), c.text);
    }
}

TEST_F(PrefsTest, EveryDamagedFileKeepsItsOwnBackup) {
    const fs::path file = dir_ / "prefs.json";
    const std::string texts[] = {"first damage", "second damage", "", "fourth damage"};
    for (const std::string& text : texts) {
        // Overwrites the fresh file left by the previous round, so each Open meets new damage
        // while the earlier backups are still in place.
        WriteText(file, text);
        hy::Prefs::Open(file.string());
        hy::Prefs::SetInt("LevelNumber", 3);  // a fresh file each time
    }
    // The first backup has no number and later ones count up from 1, so an existing backup is not
    // overwritten.
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt"), texts[0]);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt.1"), texts[1]);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt.2"), texts[2]);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt.3"), texts[3]);
    const std::string log = Logged();
    EXPECT_EQ(CountOccurrences(log, "\n"), 4) << log;
    EXPECT_NE(log.find((dir_ / "prefs.json.corrupt.3").string()), std::string::npos) << log;
}

// People link their settings into synced folders: writes go through the link to its
// target, atomically there, and the link stays a link.
TEST_F(PrefsTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    fs::create_directories(dir_ / "synced" / "deeper");
    const struct {
        const char* name;
        fs::path link;
        fs::path linkTo;  // what the link holds
        fs::path target;  // the file that ends up written
    } cases[] = {
        {"absolute", dir_ / "abs.json", dir_ / "synced" / "abs.json", dir_ / "synced" / "abs.json"},
        {"relative", dir_ / "rel.json", "synced/rel.json", dir_ / "synced" / "rel.json"},
        {"target in a folder not made yet", dir_ / "new.json", dir_ / "synced" / "new" / "p.json",
         dir_ / "synced" / "new" / "p.json"},
        {"link to a link", dir_ / "twice.json", "synced/hop.json", dir_ / "synced" / "deeper" / "twice.json"},
    };
    // Links resolve from the folder that holds them: twice.json leads to synced/hop.json, whose
    // "deeper/twice.json" then means synced/deeper/twice.json.
    fs::create_symlink("deeper/twice.json", dir_ / "synced" / "hop.json");
    WriteText(dir_ / "synced" / "abs.json", R"({"version": 1, "values": {"Kept": {"int": 9}}})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the "absolute" target exists at this point. The other links dangle, so the first
        // write has to create the target, and for one case its folder too.
        fs::create_symlink(c.linkTo, c.link);
        hy::Prefs::Open(c.link.string());
        hy::Prefs::SetInt("LevelNumber", 4);
        // Renaming a finished file onto the link's own path would turn the link into a regular
        // file; these two checks catch that.
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.linkTo);
        // Matches the writer's exact spacing, with a space after the key's colon and none inside
        // the value, so a change of layout fails here even if the JSON stays equivalent.
        EXPECT_NE(ReadText(c.target).find("\"LevelNumber\": {\"int\":4}"), std::string::npos) << ReadText(c.target);
        // The temporary file belongs beside the target, not beside the link, and must be gone once
        // the write is done.
        EXPECT_FALSE(fs::exists(c.target.string() + ".tmp"));
        hy::Prefs::Open(c.link.string());
        EXPECT_EQ(hy::Prefs::GetInt("LevelNumber"), 4);
    }
    hy::Prefs::Open((dir_ / "abs.json").string());
    EXPECT_EQ(hy::Prefs::GetInt("Kept"), 9);  // the target's own values were read

    // A damaged target is set aside beside itself; the link stays and leads to the new file.
    WriteText(dir_ / "synced" / "rel.json", "damaged");
    hy::Prefs::Open((dir_ / "rel.json").string());
    hy::Prefs::SetInt("LevelNumber", 5);
    EXPECT_EQ(ReadText(dir_ / "synced" / "rel.json.corrupt"), "damaged");
    EXPECT_TRUE(fs::is_symlink(dir_ / "rel.json"));
    EXPECT_NE(ReadText(dir_ / "synced" / "rel.json").find("{\"int\":5}"), std::string::npos);
    // The log has not been cleared since the test began, so this covers the saves of all the cases
    // above.
    EXPECT_EQ(Logged().find("cannot save"), std::string::npos);
}

// A file that is there but cannot be used is never replaced: the game plays on without
// saving, with one message that names the file.
TEST_F(PrefsTest, FileThatCannotBeUsedIsNeverReplaced) {
    const std::string original = R"({"version": 1, "values": {"HighestLevelPassedWorld1": {"int": 11}}})";
    // Each make function puts an unusable thing in the given folder and returns the path to open;
    // problem is the phrase the message must contain.
    const struct {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;  // returns the prefs path
        const char* problem;
    } cases[] = {
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "prefs.json"); return d / "prefs.json"; },
         "is a folder"},
        {"a loop of links",
         [](const fs::path& d) {
             // a.json leads to b.json and back again, so following the links never reaches a file.
             fs::create_symlink("b.json", d / "a.json");
             fs::create_symlink("a.json", d / "b.json");
             return d / "a.json";
         },
         "loop"},
        {"a pipe",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe.json").c_str(), 0644);
             // Opening a pipe for reading normally waits until a writer appears, so the store has
             // to look at the file type first or this case would hang.
             return d / "pipe.json";
         },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directory(dir);
        const fs::path file = c.make(dir);
        Logged();
        hy::Prefs::Open(file.string());
        hy::Prefs::SetInt("LevelNumber", 2);
        // Save reports the failure to the caller but logs nothing more: the single line counted
        // below covers Open, SetInt and Save together.
        EXPECT_FALSE(hy::Prefs::Save());
        EXPECT_EQ(hy::Prefs::GetInt("LevelNumber"), 2);  // play goes on from memory
        const std::string log = Logged();
        EXPECT_EQ(CountOccurrences(log, "\n"), 1) << log;
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.problem), std::string::npos) << log;
        EXPECT_NE(log.find("without saving"), std::string::npos) << log;
        // Not being usable is different from being damaged, so no backup may appear.
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "a folder" / "prefs.json"));

    // A file without read permission. Permissions do not stop root, so as root the
    // check runs in a child that gives up root first.
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
    const fs::path dir = dir_ / "unreadable";
    fs::create_directory(dir);
    // The child may run as another user. It needs to get into this folder and create its log
    // there, so that only the file's own permissions stand in its way.
    fs::permissions(dir, fs::perms::all);
    const fs::path file = dir / "prefs.json";
    WriteText(file, original);
    fs::permissions(file, fs::perms::none);
    // The block runs in a child process, so its changes to user, trace and store do not reach this
    // one. The group is given up before the user, since that is no longer allowed afterwards. Exit
    // code 0 means success, 3 that root could not be given up, 4 that Save claimed to work, and 5
    // that the value in memory was lost.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            hy::Log::SetTraceFile((dir / "log.txt").string());
            hy::Prefs::Open(file.string());
            hy::Prefs::SetInt("LevelNumber", 2);
            hy::Prefs::SetInt("HighestLevelPassedWorld1", 1);
            const bool saved = hy::Prefs::Save();
            hy::Log::SetTraceFile("");
            std::_Exit(saved ? 4 : hy::Prefs::GetInt("LevelNumber") == 2 ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "");
    // Read permission has to come back before the parent, when not root, can compare the content.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // The child set HighestLevelPassedWorld1 to 1, so finding 11 still there shows that its values
    // stayed in memory.
    EXPECT_EQ(ReadText(file), original);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    const std::string log = ReadText(dir / "log.txt");
    EXPECT_EQ(CountOccurrences(log, "\n"), 1) << log;
    EXPECT_NE(log.find(file.string() + " cannot be read (Permission denied)"), std::string::npos) << log;
}

// Keys and texts from the file are echoed escaped and cut: they can hold terminal
// escape sequences and be of any length.
TEST_F(PrefsTest, DamagedFileMessageEscapesAndShortensTheKey) {
    const fs::path file = dir_ / "prefs.json";
    // The control characters are written as JSON escapes and become real bytes only when parsed.
    // The unknown type "bool" is what makes the file count as damaged and brings the key into the
    // message.
    WriteText(file, "{\"version\": 1, \"values\": {\"\\u001b]0;owned\\u0007" + std::string(100000, 'k') +
                        "\": {\"bool\": true}}}");
    Logged();
    hy::Prefs::Open(file.string());
    const std::string log = Logged();
    EXPECT_EQ(CountOccurrences(log, "\n"), 1) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_EQ(log.find('\x07'), std::string::npos);
    EXPECT_NE(log.find("'\\x1B]0;owned\\x07kkk"), std::string::npos) << log;
    // The key has over 100000 characters; 600 leaves room for the paths and wording but not for an
    // uncut key.
    EXPECT_LT(log.size(), 600u);
}

TEST_F(PrefsTest, UnwritableFolderIsReportedOnceAndValuesStayInMemory) {
    // No folder can be made below a regular file, not even by root, so this case runs for every
    // user.
    WriteText(dir_ / "blocker", "a regular file where a folder should be");
    std::vector<fs::path> files = {dir_ / "blocker" / "prefs.json"};
    // Permissions do not stop root, so the read-only folder case only runs as a user.
    if (::geteuid() != 0) {
        fs::create_directory(dir_ / "ro");
        // Read and execute let the store look inside, while the lack of write permission stops it
        // creating a file there.
        fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        files.push_back(dir_ / "ro" / "prefs.json");
    }
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        Logged();
        hy::Prefs::Open(file.string());
        // Five changes, a string and a Save all meet the same obstacle, yet one message is
        // expected. The second file gets its own message, so the once-only rule applies per opened
        // file.
        for (int i = 1; i <= 5; ++i) hy::Prefs::SetInt("Counter", i);
        hy::Prefs::SetString("Name", "kept");
        EXPECT_FALSE(hy::Prefs::Save());
        EXPECT_EQ(hy::Prefs::GetInt("Counter"), 5);
        EXPECT_EQ(hy::Prefs::GetString("Name"), "kept");
        const std::string log = Logged();
        EXPECT_EQ(CountOccurrences(log, "cannot save preferences"), 1) << log;
        EXPECT_EQ(CountOccurrences(log, "\n"), 1) << log;
    }
}

// --- A writer killed at random moments ---------------------------------------------
//
// Step s writes one key: s % 3 == 0 sets "Counter" to s, 1 sets "Text" to "t<s>",
// 2 sets "Ratio" to s * 0.25. After a kill, the file must hold exactly the state after
// some step S (each key the value of its latest step up to S), S is the last step the
// writer reported as done or the one after it, and S never goes back.

struct KillState {
    bool ok = true;
    int64_t step = -1;  // -1: nothing written yet
    std::string why;
};

// Works back from each key to the step that wrote it, with -1 for a key not there yet. The highest
// of the three is the state's step, and the other two keys must then hold the values that belong
// to it.
KillState ReadKillState() {
    KillState st;
    const int32_t counter = hy::Prefs::GetInt("Counter", -1);
    const std::string text = hy::Prefs::GetString("Text", "");
    const float ratio = hy::Prefs::GetFloat("Ratio", -1.0f);
    const int64_t fromText = text.empty() ? -1 : std::stoll(text.substr(1));
    // Undoes the writer's s * 0.25. Both factors are powers of two, so no rounding occurs at the
    // step counts a float holds exactly.
    const int64_t fromRatio = ratio < 0 ? -1 : static_cast<int64_t>(ratio * 4.0f);
    st.step = std::max({int64_t(counter), fromText, fromRatio});
    const int64_t got[3] = {counter, fromText, fromRatio};
    for (int r = 0; r < 3; ++r) {
        // The latest step up to st.step that wrote key r. For step 7 the keys should hold 6, 7 and
        // 5: 7 - 7 % 3, 7 - 6 % 3 and 7 - 5 % 3. At step 1, key 2 has not been written, which
        // gives -1.
        const int64_t want = st.step < r ? -1 : st.step - (st.step - r) % 3;
        if (got[r] != want) {
            st.ok = false;
            st.why = "key " + std::to_string(r) + " holds step " + std::to_string(got[r]) + ", expected " +
                     std::to_string(want) + " for state " + std::to_string(st.step);
        }
    }
    // The cast above drops fractions, so a ratio of 1.3 would pass as step 5. Going back to 1.25
    // reveals the difference.
    if (fromRatio >= 0 && ratio != static_cast<float>(fromRatio) * 0.25f) {
        st.ok = false;
        st.why = "Ratio is not exact";
    }
    return st;
}

// Runs in the forked child until it is killed, or exits with 3 if a report cannot be written.
[[noreturn]] void RunWriter(const std::string& file, int reportFd) {
    hy::Log::SetQuiet(true);
    hy::Prefs::Open(file);
    // Carries on after the step found in the file, so the numbers keep rising across rounds; with
    // no file yet it starts at 0.
    for (int64_t s = ReadKillState().step + 1;; ++s) {
        switch (s % 3) {
            case 0: hy::Prefs::SetInt("Counter", static_cast<int32_t>(s)); break;
            case 1: hy::Prefs::SetString("Text", "t" + std::to_string(s)); break;
            default: hy::Prefs::SetFloat("Ratio", static_cast<float>(s) * 0.25f); break;
        }
        // The report follows the finished change. A kill between the two leaves the file one step
        // ahead of the last report.
        if (::write(reportFd, &s, sizeof s) != sizeof s) std::_Exit(3);
    }
}

TEST_F(PrefsTest, WriterKilledAtRandomMomentsLeavesTheLastCompleteValues) {
    const std::string file = (dir_ / "prefs.json").string();
    // The fixed seed repeats the waiting times, but where in a write the kill lands still depends
    // on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> waitMs(1, 40);
    int64_t previous = -1;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Never returns, which keeps the child from running on into the rest of the test.
            RunWriter(file, fds[1]);
        }
        ::close(fds[1]);

        // Drain the reports while the writer runs, so it never waits on a full pipe.
        int64_t lastDone = previous;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs(rng));
        std::string pending;
        // Does at most one read per call and returns false on timeout, end of data or error. Only
        // the newest report is kept in lastDone.
        auto drain = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) return false;
            pending.append(buf, static_cast<size_t>(n));
            // A read can end in the middle of a report: of 20 bytes, two reports of 8 are taken
            // and 4 wait in pending for the next read.
            while (pending.size() >= sizeof(int64_t)) {
                std::memcpy(&lastDone, pending.data(), sizeof lastDone);
                pending.erase(0, sizeof lastDone);
            }
            return true;
        };
        while (std::chrono::steady_clock::now() < deadline) drain(1);
        // SIGKILL cannot be caught, so the writer gets no chance to finish or tidy up.
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        // The writer must be gone before the last reports are collected and the file is opened, or
        // both could still change.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;
        // Collects reports left in the pipe. The parent closed its own write end, so once the
        // writer is dead the read meets the end of data and the loop stops.
        while (drain(0)) {
        }
        ::close(fds[0]);

        Logged();
        hy::Prefs::Open(file);
        // A half-written file would have been set aside on opening, so a backup here means that a
        // kill broke the file.
        EXPECT_FALSE(fs::exists(file + ".corrupt"));
        EXPECT_EQ(Logged(), "");
        const KillState st = ReadKillState();
        EXPECT_TRUE(st.ok) << st.why;
        EXPECT_GE(st.step, previous);
        // If step 41 was the last one reported, the file may hold 41, or 42 when the kill came
        // after that write but before its report.
        EXPECT_TRUE(st.step == lastDone || st.step == lastDone + 1)
            << "file at step " << st.step << ", writer last reported " << lastDone;
        // Taken from the file and not from the reports, because the next writer continues from
        // what the file holds.
        previous = st.step;
    }
    // Guards against an empty success, where the writers were killed before they did any real
    // work.
    EXPECT_GT(previous, 12) << "the writer hardly ran";
}

}  // namespace

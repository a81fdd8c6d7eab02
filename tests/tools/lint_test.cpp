// The level linter: the fixture level passes; copies of it that each break one rule fail
// with that rule's message; the game's tables and the manifest agree.
#include <gtest/gtest.h>

#include <set>

#include "game/level_tables.h"
#include "tests/tools/tools_fixture.h"
#include "tools/level_lint.h"

namespace tools_tests {
namespace {

// Lints a fixture scene and copies of it edited in memory, then compares the rules and messages of
// the findings with those each copy should bring. Setup loads the manifest and hands the linter a
// pointer to it, so a test that alters the manifest or the replay directory before it calls Lint
// changes what the linter sees. Two further tests do without this setup: one holds the manifest's
// table rows against those compiled into the game, the other reads an allow list from a temporary
// file.
class LintTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs against a
        // half-loaded manifest.
        ASSERT_TRUE(manifest_.Load(kSource + "/tools/levels-manifest.json", error)) << error;
        // The options keep a pointer to the member, not a copy, so later edits to manifest_ reach
        // the next Lint call. gtest builds a new fixture object for each test, so such edits do
        // not carry over.
        options_.manifest = &manifest_;
        options_.replaysDir = kFixtures + "/replays";
    }
    // The name is passed apart from the scene text, which lets a case make the two disagree and
    // set off the file-name rule.
    std::vector<lint::Finding> Lint(const std::string& name, const std::string& text) {
        return lint::LintLevel(name, options_, text);
    }
    lint::Manifest manifest_;
    lint::Options options_;
};

// Replaces the one occurrence of `from` in `text` (the case fails when it is not there).
std::string Edit(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so the text searched for must be long enough to pick out
    // the place that is meant.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "'" << from << "' is not in the fixture";
    // EXPECT_NE does not leave the function, and replacing at npos would throw std::out_of_range,
    // so a missing text is reported and the copy comes back unedited.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Ends right after the opening bracket: a case appends an object with a trailing comma, and it
// becomes the first entry of the list while the JSON stays valid. The item and car lists below are
// matched whole and replaced whole.
const std::string kObjects = R"("objects": [)";
const std::string kItems = R"("ListOfActiveItemGameObjects": ["crate"])";
const std::string kCars = R"("ListOfActiveCarGameObjects": ["truck", "van"])";

// Each row is linted from memory, and the set of rules that fire has to match exactly. An edit
// that sets off one rule too many fails just as one that sets off none.
TEST_F(LintTest, EachBrokenCopyFailsWithItsRule) {
    const std::string base = ReadText(kFixtures + "/scenes/1-1.json");
    struct Case {
        const char* what;
        std::string level;  // the name it is linted as
        std::string text;
        std::set<std::string> rules;  // every rule that must fail, and no other
        const char* message;          // in the finding of the first rule
    };
    // Used with the name 5-3, so that name and scene agree and the file-name rule stays quiet
    // while the outline rule is tried.
    const std::string asWorld5Level3 = Edit(base, R"("WorldNumber": 1, "LevelNumber": 1)", R"("WorldNumber": 5, "LevelNumber": 3)");
    // In nested edits the inner one runs first and the outer one works on its result. Positions
    // are chosen to break one thing: in the level that solves itself the truck moves from -10 to
    // 18 and the crate from -11.2 to 16.8, both by 28, so the crate keeps its place relative to
    // the truck. The second crate at (-11.0, 2.4) is 0.2 from the first on each axis, hence the
    // overlap.
    const Case cases[] = {
        {"the fixture itself", "1-1", base, {}, ""},
        {"file name against the scene's level", "1-1", Edit(base, R"("LevelNumber": 1)", R"("LevelNumber": 2)"),
         {"file-name"}, "the file is 1-1.json but the scene says world 1 level 2"},
        {"a level the world does not have", "1-13", Edit(base, R"("LevelNumber": 1)", R"("LevelNumber": 13)"),
         {"file-name", "replay"}, "there is no world 1 level 13"},
        {"goal kind A without its vehicle", "1-1",
         Edit(base, R"("Goal/GoalScript": {"scriptForGoalTriggerGO": "truck"})", R"("Goal/GoalScript": {})"),
         {"goal-kind", "replay"}, "goal kind A needs GoalScript.scriptForGoalTriggerGO, which is unset"},
        {"a goal of two vehicles given one", "9-1",
         Edit(base, R"("WorldNumber": 1, "LevelNumber": 1)", R"("WorldNumber": 9, "LevelNumber": 1)"),
         {"goal-kind", "replay"}, "goal kind A needs GoalScript.scriptForGoalTriggerGO1, which is unset"},
        {"goal kind B: an item without an outline", "5-3", asWorld5Level3, {"outline", "replay"},
         "item 'crate' has no outline (its goal kind needs one for every item)"},
        {"an outline variant where it does not act", "1-1",
         Edit(base, kObjects, kObjects + R"({"prefab": "OutlineContainerBlue", "name": "OutlineBlue", "position": [0, 8],
                "set": {"ContainerBlue1OutlineScript": {"CorrespondingItemScript": "crate"}}},)"),
         {"outline-variant"}, "ContainerBlue1OutlineScript on 'OutlineBlue' acts only in levels numbered 5"},
        {"a vehicle the tables name is missing", "1-1",
         Edit(base, R"({"prefab": "VanFlipped", "name": "van")", R"({"prefab": "Van", "name": "van")"),
         {"table-vehicle"}, "VanFlipped (hint) is named by the tables for 1-1 but does not stand in the level"},
        {"a fifth vehicle with a button", "1-1",
         Edit(Edit(base, kObjects, kObjects + R"({"prefab": "Tractor", "name": "tractor", "position": [24, 0]},
                {"prefab": "Bulldozer", "name": "dozer", "position": [-2, 0]},
                {"prefab": "Forklift", "name": "forklift", "position": [4, 0]},)"),
              kCars, R"("ListOfActiveCarGameObjects": ["truck", "van", "tractor", "dozer", "forklift"])"),
         {"car-buttons", "replay"}, "5 vehicles have car buttons; there are 4 slots"},
        {"two vehicles with one button", "1-1",
         Edit(Edit(base, kObjects, kObjects + R"({"prefab": "Truck", "name": "truck2", "position": [26, 0]},)"), kCars,
              R"("ListOfActiveCarGameObjects": ["truck", "van", "truck2"])"),
         {"car-buttons", "replay"}, "truck and truck2 are both Truck and would share one car button"},
        {"a vehicle left out of the list gets no button", "1-1",
         Edit(base, kObjects, kObjects + R"({"prefab": "Tractor", "name": "tractor", "position": [26, 0]},)"),
         {"car-buttons"}, "'tractor' (Tractor) stands in the level but is not in ListOfActiveCarGameObjects, so it gets no button"},
        {"the red button in a text, not offered", "3-3",
         Edit(Edit(base, R"("WorldNumber": 1, "LevelNumber": 1)", R"("WorldNumber": 3, "LevelNumber": 3)"),
              R"({"prefab": "VanFlipped", "name": "van")", R"({"prefab": "TruckFlipped", "name": "van")"),
         {"destroy-button", "table-vehicle", "replay"},
         "a text of the level tells the player to use the red button, but BtnDestroy is not shown"},
        {"no wall at one end", "1-1",
         Edit(base, R"({"prefab": "WorldEdge", "name": "WorldEdgeRight", "position": [41, 4]},)", ""),
         {"world-edges"}, "no wall at the right end of the ground (x 40, y 4)"},
        {"two items in one place", "1-1",
         Edit(base, kObjects, kObjects + R"({"prefab": "Crate1Light", "name": "crate2", "position": [-11.0, 2.4]},)"),
         {"overlap"}, "'crate2' and 'crate' overlap by"},
        {"an item that falls out of the world", "1-1",
         Edit(Edit(base, kObjects, kObjects + R"({"prefab": "Crate1Light", "name": "lost", "position": [45, 10]},)"),
              kItems, R"("ListOfActiveItemGameObjects": ["crate", "lost"])"),
         {"idle", "replay"}, "'lost' falls out of the world when the level is left idle for 60 s"},
        {"a level that solves itself", "1-1",
         Edit(Edit(base, R"({"prefab": "Truck", "name": "truck", "position": [-10, 0]})",
                   R"({"prefab": "Truck", "name": "truck", "position": [18, 0]})"),
              R"({"prefab": "Crate1Light", "name": "crate", "position": [-11.2, 2.2]})",
              R"({"prefab": "Crate1Light", "name": "crate", "position": [16.8, 2.2]})"),
         {"idle"}, "the level reaches its goal when left idle"},
        {"a scene that does not load", "1-1", Edit(base, R"("prefab": "Goal")", R"("prefab": "Gaol")"), {"load"},
         "prefab 'Gaol' not found"},
    };
    // The table of broken copies and what the linter says, for the record.
    std::printf("| broken copy | linted as | findings |\n|---|---|---|\n");
    // The checks in this loop are all non-fatal, so one failing row does not hide the rows after
    // it.
    for (const Case& c : cases) {
        const std::vector<lint::Finding> findings = Lint(c.level, c.text);
        std::string said;
        for (const lint::Finding& f : findings) said += (said.empty() ? "" : "<br>") + f.rule + ": " + f.message;
        std::printf("| %s | %s | %s |\n", c.what, c.level.c_str(), said.empty() ? "(none)" : said.c_str());
        // A set, because a rule may report several findings for one copy and still counts once.
        std::set<std::string> rules;
        std::string all;
        for (const lint::Finding& f : findings) {
            rules.insert(f.rule);
            all += "\n  " + f.Text();
            EXPECT_EQ(f.level, c.level);
        }
        EXPECT_EQ(rules, c.rules) << c.what << all;
        // The unedited fixture ends here: the comparison above has already required that it has no
        // findings, and searching an empty list for a message would fail.
        if (c.rules.empty()) continue;
        // Replay findings are passed over, so the message must come from another rule. It is
        // matched as a part of the finding, which lets the overlap row leave out the measured
        // amount after "overlap by".
        const bool found = std::any_of(findings.begin(), findings.end(), [&](const lint::Finding& f) {
            return f.rule != "replay" && f.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what << ": no finding says '" << c.message << "'" << all;
    }
}

// First changes the manifest's facts while the scene stays as it is, then restores quiet on those
// rules and changes only the replay, so each half sees the findings of its own change.
TEST_F(LintTest, ManifestFactsAndReplaysAreChecked) {
    const std::string base = ReadText(kFixtures + "/scenes/1-1.json");
    manifest_.levels["1-1"].task = "Load the crate to the truck.";
    // The rows of the test above show the fixture's goal as kind A, so a manifest that says B must
    // bring the goal-kind finding.
    manifest_.levels["1-1"].goal = "B";
    std::set<std::string> rules;
    for (const lint::Finding& f : Lint("1-1", base)) rules.insert(f.rule);
    EXPECT_EQ(rules, (std::set<std::string>{"goal-kind", "task-text"}));

    // A replay that stops short of the goal.
    const fs::path dir = fs::temp_directory_path() / ("haulyard-lint-replays-" + std::to_string(::getpid()));
    // The process id in the directory name keeps test processes that run at the same time out of
    // each other's files.
    fs::create_directories(dir);
    // The replay presses and releases one button and then gives no more input, so the run ends
    // without a result.
    WriteText((dir / "1-1.replay").string(), "haulyard-replay 1\nscene 1-1\n2 press BtnDlgInfoCloseOneRow\n5 release BtnDlgInfoCloseOneRow\n");
    options_.replaysDir = dir.string();
    // Drops the altered facts; otherwise goal-kind and task-text would report again and there
    // would be more than the one finding asked for below.
    manifest_.levels.erase("1-1");
    const std::vector<lint::Finding> f = Lint("1-1", base);
    // Fatal, because the next check reads f[0], which an empty vector does not have.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Text(), "1-1: replay: " + (dir / "1-1.replay").string() + " does not solve the level (no result)");
    fs::remove_all(dir);
}

// The check runs one way only: a row in the manifest must be in the game, while extra rows in the
// game are allowed.
TEST(LevelTables, TheGameNamesEveryVehicleTheManifestLists) {
    lint::Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.Load(kSource + "/tools/levels-manifest.json", error)) << error;
    // Pins the number of levels, so the loop cannot pass by having nothing to go through. Adding
    // or removing a level means changing this number.
    ASSERT_EQ(manifest.levels.size(), 107u);
    for (const auto& [name, facts] : manifest.levels) {
        int world = 0, level = 0;
        ASSERT_EQ(std::sscanf(name.c_str(), "%d-%d", &world, &level), 2);
        // Maps a vehicle's name to the tables that name it. Looking up a vehicle the game never
        // names creates an empty set, so the check at the end counts 0 and fails with its message
        // instead of throwing.
        std::map<std::string, std::set<std::string>> game;
        for (const game::TableMention& m : game::VehiclesNamedByTables(world, level)) game[game::VehicleName(m.id)].insert(m.table);
        std::map<std::string, std::set<std::string>> listed;
        for (const auto& [vehicle, tables] : facts.vehicles)
            for (const std::string& t : tables)
                if (t != "camera rule") listed[vehicle].insert(t);  // the drone's camera height is code, not a table
        // Every row the manifest lists is a row of the game's tables (the game has a few
        // more: the crane's wire-speed rows and the telescope's rows of 8-12).
        for (const auto& [vehicle, tables] : listed)
            for (const std::string& t : tables) EXPECT_TRUE(game[vehicle].count(t)) << name << ": " << vehicle << " (" << t << ")";
    }
}

TEST(LintAllowList, ReadsLevelsAndRules) {
    const fs::path file = fs::temp_directory_path() / ("haulyard-allow-" + std::to_string(::getpid()) + ".txt");
    // Covers a line that is all comment, a comment after a rule, and the star, which is stored as
    // it stands and not expanded into rules.
    WriteText(file.string(), "# not yet conforming\n1-8 table-vehicle  # until the rework\n1-10 *\n");
    std::set<std::pair<std::string, std::string>> allowed;
    std::string error;
    ASSERT_TRUE(lint::LoadAllowList(file.string(), allowed, error)) << error;
    EXPECT_EQ(allowed, (std::set<std::pair<std::string, std::string>>{{"1-8", "table-vehicle"}, {"1-10", "*"}}));
    WriteText(file.string(), "1-8 walls\n");
    EXPECT_FALSE(lint::LoadAllowList(file.string(), allowed, error));
    // The match starts at the line number, so the temporary path in front of it does not matter.
    EXPECT_NE(error.find(":1: a line reads 'LEVEL RULE'"), std::string::npos) << error;
    fs::remove(file);
}

}  // namespace
}  // namespace tools_tests

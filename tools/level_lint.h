// The level linter: checks what a level scene means against the game's own tables and
// the level manifest (tools/levels-manifest.json). Each finding names the level and the
// rule it breaks.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lint {

/// The facts of tools/levels-manifest.json.
struct Manifest {
    struct Level {
        std::string goal;  // "A".."D"
        std::string task;
        std::map<std::string, std::vector<std::string>> vehicles;  // name -> tables that name it
    };
    int maxCarButtons = 4;
    /// Levels whose goal watches two or three vehicles (GoalScript.scriptForGoalTriggerGO1..3).
    std::map<std::string, int> goalVehicles;
    std::map<std::string, Level> levels;  // "1-1" -> facts
    /// Reads the file; false with `error` naming it and the problem.
    bool Load(const std::string& path, std::string& error);
};

struct Finding {
    std::string level;
    std::string rule;
    std::string message;
    bool allowed = false;  // listed as not yet conforming
    std::string Text() const { return level + ": " + rule + ": " + message; }
};

/// The rules, by name, in the order they are checked.
const std::vector<std::string>& Rules();

struct Options {
    const Manifest* manifest = nullptr;
    /// Where the level's solution replay is (NAME.replay); empty: the replay rule is skipped.
    std::string replaysDir;
    /// Frames the level is left idle for the idle rule (one minute).
    int idleFrames = 1800;
};

/// Lints the level `name` of the data folder, or, with `sceneText`, that text standing
/// for the file `name`.json. tools::StartUp must have run.
std::vector<Finding> LintLevel(const std::string& name, const Options& options,
                               const std::optional<std::string>& sceneText = std::nullopt);

/// An allow-list of levels not yet conforming: lines "LEVEL RULE" ("*" for every rule),
/// "#" comments. False with `error` for a bad line.
bool LoadAllowList(const std::string& path, std::set<std::pair<std::string, std::string>>& out, std::string& error);

}  // namespace lint

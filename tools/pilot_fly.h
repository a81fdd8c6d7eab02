// Flying a pilot script: the closed-loop steps and macros, optionally with a player's
// imprecision (reaction delay, early or late key releases), seeded.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "tools/pilot_script.h"

namespace pilot {

/// A player's imprecision, drawn from one seed: a reaction of 2..6 frames after what a
/// step waits for, and each key let go up to 3 frames (0.1 s) early or late.
struct HumanNoise {
    uint64_t seed = 0;
    static constexpr int kReactionMin = 2, kReactionMax = 6, kReleaseSpread = 3;
};

struct FlyOptions {
    bool touch = false;
    bool verbose = false;
    /// Print the values of "show" steps (always with verbose).
    bool showValues = true;
    std::optional<HumanNoise> noise;
    /// Keeps parallel runs' scratch preferences apart.
    std::string tag = "pilot";
    /// A preferences file to play with (default: a scratch file, so no progress is touched).
    std::string prefs;
};

struct Flight {
    /// Empty when every step succeeded; else "file:line: what went wrong".
    std::string failure;
    hy::RunResult result;
    hy::Replay replay;
    bool Solved() const { return failure.empty() && result.kind == hy::RunResult::Kind::Goal; }
};

/// Flies `script` from a fresh start of its scene. tools::StartUp must have run.
/// Throws ScriptError when the scene cannot be entered.
Flight Fly(const Script& script, const FlyOptions& options);

/// One line for a flight: "goal 1-1 time 10.3", "fail 1-1 ...", or the failed step.
std::string Describe(const Flight& flight);

}  // namespace pilot

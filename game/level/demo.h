// Watching a level being played: its shipped solution, or the player's best run, played
// back on the real physics as a demonstration (App::PlayDemo). A demonstration stores no
// time, no best time and no progress, and never reaches the ad pacing: the first press or
// key leaves it and starts the level again for the player.
#pragma once
#include <string>

#include "platform/app/replay.h"

namespace game {

namespace Demo {
/// The level's solution replay, <data>/replays/<scene>.replay ("" for a bad name).
std::string SolutionPath(const std::string& scene);
/// Plays the replay in `path` for level `scene` (its scene line must name it). False,
/// with one log line, when the file is missing or bad.
bool Watch(const std::string& path, const std::string& scene);
/// Plays `replay` (a run of level `scene`) as a demonstration.
bool Play(hy::Replay replay, const std::string& scene);
/// Plays the level's shipped solution.
bool WatchSolution(const std::string& scene);
/// A demonstration is playing (or asked for).
bool Active();
}  // namespace Demo

}  // namespace game

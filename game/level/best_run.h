// The player's best run of each level: the input of the run that set the level's best
// time, kept beside the preferences (best-runs/<level>.replay, written whole or not at
// all), to be watched from the levels menu exactly as it was played.
#pragma once
#include <string>

#include "game/level/ghost.h"
#include "platform/app/replay.h"
#include "platform/core/object.h"

namespace game {

/// "BestTimeWorld" + W + "Level" + L in seconds; 0 for no time (also for stored
/// values that are negative, not finite or absurdly large).
float BestTime(int world, int level);

namespace BestRun {
/// <folder of the preferences file>/best-runs/<scene>.replay ("" for a bad name).
std::string Path(const std::string& scene);
/// The level has a best-run file (good or not).
bool Exists(const std::string& scene);
/// Reads the level's best run. A missing file is quietly none; a damaged one (cut short,
/// unreadable, of another level) is none with one log line.
bool Read(const std::string& scene, hy::Replay& out);
/// Writes `run` (and the poses of its vehicles, if given) as the level's best run; false
/// (logged) when it could not be written.
bool Write(const std::string& scene, const hy::Replay& run, const GhostTrack* poses = nullptr);
/// The poses of the best run's vehicles, best-runs/<scene>.ghost: none (quietly) when
/// missing, none with one log line when damaged.
bool ReadGhost(const std::string& scene, GhostTrack& out);
/// Plays the level's best run as a demonstration; false when it has none.
bool Watch(const std::string& scene);
}  // namespace BestRun

/// One per level scene, on the object "BestRun": keeps the input of the run being
/// played (every frame's events and its dt, from the level's first frame), so that a new
/// best time can keep it. Records nothing during a demonstration.
class BestRunRecorder : public hy::Behaviour {
    HY_COMPONENT(BestRunRecorder)
public:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    /// Keeps the run so far as the best run of `scene`.
    bool Save(const std::string& scene);
    /// The run so far (frame 0 is the level's first frame).
    const hy::Replay& run() const { return run_; }

private:
    hy::Replay run_;
    // The vehicles' drawn parts and their poses each frame, for the ghost.
    std::vector<hy::Ref<hy::GameObject>> parts_;
    GhostTrack poses_;
    int listener_ = 0;
    int64_t firstFrame_ = -1;
};

}  // namespace game

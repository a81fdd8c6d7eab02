// Watching a level being played: its shipped solution, or the player's best run, played
// back on the real physics as a demonstration (App::PlayDemo). A demonstration stores no
// time, no best time and no progress, and never reaches the ad pacing: the first press or
// key leaves it and starts the level again for the player.
#pragma once
#include <string>

#include "platform/app/replay.h"
#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Text;
}

namespace game {

class TouchManagerScript;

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

/// One per level scene, on the object "Demo": while a demonstration plays it shows the
/// banner and lights each control pad the run presses, by button or by key.
class DemoScript : public hy::Behaviour {
    HY_COMPONENT(DemoScript)
public:
    hy::Ref<TouchManagerScript> TouchManager;
    /// "Demonstration" banner over the HUD; hidden outside a demonstration.
    hy::Ref<hy::Text> Banner;
    /// Colour of a lit pad.
    hy::Color LitColor{1.0f, 0.7f, 0.0f, 0.9f};

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    std::vector<hy::Color> normal_;
};

}  // namespace game

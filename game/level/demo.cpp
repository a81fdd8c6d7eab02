/*
 * Starts demonstrations, which are recorded input replays played by the app. A level's solution
 * path goes through Watch, which reads and checks the file, and then Play, which hands it to the
 * app; a replay already in memory can go straight to Play.
 */
#include "game/level/demo.h"

#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/core/outside_text.h"
#include "platform/core/scene_loader.h"

namespace game {

std::string Demo::SolutionPath(const std::string& scene) {
    // The empty path makes Watch return false without a log line.
    if (!hy::SceneLoader::IsValidSceneName(scene)) return "";
    return hy::SceneLoader::DataRoot() + "/replays/" + scene + ".replay";
}

bool Demo::Watch(const std::string& path, const std::string& scene) {
    if (path.empty() || !hy::App::Exists()) return false;
    hy::Replay replay;
    std::string error;
    if (!hy::Replay::ReadFile(path, replay, error)) {
        hy::Log::Warn("no demonstration: " + error);
        return false;
    }
    // A replay holds input for one level, so one recorded in another scene is refused.
    if (replay.scene != scene) {
        hy::Log::Warn("no demonstration: " + hy::EscapeForMessage(path, hy::kMaxProblemBytes) + " plays " +
                      hy::QuoteForMessage(replay.scene) + ", not " + hy::QuoteForMessage(scene));
        return false;
    }
    return Play(std::move(replay), scene);
}

bool Demo::Play(hy::Replay replay, const std::string& scene) {
    // The callback holds its own copy of scene because it runs after this call has returned.
    if (!hy::App::Exists()) return false;
    // Any press or key ends it; the player then starts the level afresh.
    return hy::App::Current().PlayDemo(std::move(replay), [scene] { hy::SceneManager::LoadScene(scene); });
}

bool Demo::WatchSolution(const std::string& scene) { return Watch(SolutionPath(scene), scene); }

bool Demo::Active() { return hy::App::Exists() && hy::App::Current().PlayingDemo(); }

}  // namespace game

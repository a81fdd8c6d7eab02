/*
 * Stores and loads the best run of a level as two files, the input replay and the ghost poses, and
 * records both while a level is played. The recorder collects input through an app listener and
 * poses at the end of a frame; Save hands both to Write. Loading checks a file before accepting it
 * and logs one warning for a damaged one. A nonzero listener_ marks a recorder that is active, and
 * its other steps depend on it.
 */
#include "game/level/best_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/demo.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/core/outside_text.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace {

// No level takes this long; a larger stored value is damage, not a time.
constexpr float kLongestTime = 360000.0f;

// The last line of a complete file: a file without it was cut short.
constexpr std::string_view kEndLine = "# end\n";
// A frame of this length needs no dt line (as in a headless recording).
constexpr float kPlainDt = 1.0f / 30.0f;

std::string PathText(const std::string& path) { return hy::EscapeForMessage(path, hy::kMaxProblemBytes); }

std::string FileOf(const std::string& scene, const char* extension) {
    // An invalid name gives an empty path, which Exists, ReadGhost and Write treat as having no
    // file.
    if (!hy::SceneLoader::IsValidSceneName(scene)) return "";
    const std::filesystem::path prefs(hy::Prefs::Path());
    // A preferences path without a folder part puts best-runs under the current directory.
    const std::filesystem::path folder = prefs.has_parent_path() ? prefs.parent_path() : ".";
    return (folder / "best-runs" / (scene + extension)).string();
}

/// The whole file; false when it cannot be opened or read.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return !in.bad();
}

}  // namespace

float BestTime(int world, int level) {
    const float t = hy::Prefs::GetFloat("BestTimeWorld" + std::to_string(world) + "Level" + std::to_string(level), 0.0f);
    // The finite test is needed separately: NaN compares false with both limits and would
    // otherwise be returned as a time.
    if (!std::isfinite(t) || t <= 0.0f || t > kLongestTime) return 0.0f;
    return t;
}

std::string BestRun::Path(const std::string& scene) { return FileOf(scene, ".replay"); }

bool BestRun::Exists(const std::string& scene) {
    const std::string path = Path(scene);
    // With an error code, a file system failure counts as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool BestRun::Read(const std::string& scene, hy::Replay& out) {
    if (!Exists(scene)) return false;
    const std::string path = Path(scene);
    std::string text, problem;
    // The order matters: the end line is tested before parsing, and the scene can be compared only
    // once Parse has filled out. After a false result out may still hold another level's run, so
    // callers must not use it.
    if (!ReadText(path, text)) problem = "cannot be read";
    else if (!text.ends_with(kEndLine)) problem = "is cut short";
    else if (!hy::Replay::Parse(text, PathText(path), out, problem)) problem = "is damaged: " + problem;
    else if (out.scene != scene) problem = "is a run of " + hy::QuoteForMessage(out.scene);
    if (problem.empty()) return true;
    hy::Log::Warn("best run " + PathText(path) + " " + problem + "; it is ignored");
    return false;
}

bool BestRun::ReadGhost(const std::string& scene, GhostTrack& out) {
    const std::string path = FileOf(scene, ".ghost");
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::string text, problem;
    if (!ReadText(path, text)) problem = "cannot be read";
    else if (!GhostTrack::Parse(text, out, problem)) problem = "is damaged: " + problem;
    if (problem.empty()) return true;
    hy::Log::Warn("ghost " + PathText(path) + " " + problem + "; it is ignored");
    return false;
}

bool BestRun::Write(const std::string& scene, const hy::Replay& run, const GhostTrack* poses) {
    const std::string path = Path(scene);
    if (path.empty()) return false;
    // A failed ghost write is only logged; the return value depends on the replay alone.
    std::string error;
    // The poses first: a run is never left beside the ghost of an older one for long.
    if (poses && !hy::Prefs::WriteFileAtomically(FileOf(scene, ".ghost"), poses->ToText(), error))
        hy::Log::Warn("the ghost of the best run is not kept: " + error);
    // The end line is appended here because Read rejects a file that does not finish with it.
    if (hy::Prefs::WriteFileAtomically(path, run.ToText() + std::string(kEndLine), error)) return true;
    hy::Log::Warn("the best run is not kept: " + error);
    return false;
}

bool BestRun::Watch(const std::string& scene) {
    hy::Replay run;
    // The run is moved into Play only after Read has accepted it.
    return Read(scene, run) && Demo::Play(std::move(run), scene);
}

void BestRunRecorder::OnCreate() {
    // Returning here leaves listener_ at 0, so OnStart and OnLateFrame do nothing and Save returns
    // false.
    if (Demo::Active() || !hy::App::Exists()) return;
    run_.scene = gameObject()->scene() ? gameObject()->scene()->name() : "";
    // The level starts now, wherever the session's clock is; its playback starts there.
    run_.clock = hy::Time::time;
    // The callback captures this, so OnDestroy has to remove it before the recorder goes away.
    listener_ = hy::App::Current().AddEventListener(
        [this](int64_t frame, float dt, const std::vector<hy::InputEvent>& events) {
            if (Demo::Active()) return;
            // Frames are stored relative to the first one heard: if that is session frame 500,
            // frame 512 is recorded as 12.
            if (firstFrame_ < 0) firstFrame_ = frame;
            std::vector<hy::InputEvent> kept;
            // Quit events are dropped so that playing the run back does not repeat them.
            for (const hy::InputEvent& e : events)
                if (e.kind != hy::InputEvent::Kind::Quit) kept.push_back(e);
            // A dt of exactly 1/30 is left out, while one of 0.02 is stored with its frame.
            run_.AddFrame(frame - firstFrame_, kept, dt == kPlainDt ? std::nullopt : std::optional<float>(dt));
        });
}

void BestRunRecorder::OnStart() {
    if (!listener_ || !gameObject()->scene()) return;
    // The parts are gathered once, and their number is noted in poses_ before OnLateFrame adds the
    // first poses from this same list.
    for (hy::GameObject* part : GhostParts(*gameObject()->scene())) parts_.emplace_back(part);
    poses_.parts = parts_.size();
}

void BestRunRecorder::OnLateFrame() {
    // Pose times count from the level's start: with a clock of 120.0 and a current time of 123.5,
    // the pose is stamped 3.5.
    if (listener_ && !Demo::Active()) poses_.Add(parts_, static_cast<float>(hy::Time::time - run_.clock.value_or(0.0)));
}

void BestRunRecorder::OnDestroy() {
    if (listener_ && hy::App::Exists()) hy::App::Current().RemoveEventListener(listener_);
    listener_ = 0;
}

bool BestRunRecorder::Save(const std::string& scene) {
    if (!listener_ || Demo::Active()) return false;
    // Saving works on a copy, so recording can go on unchanged. The copy takes the caller's scene
    // name because Read refuses a run whose name differs from the level asked for.
    hy::Replay run = run_;
    run.scene = scene;
    return BestRun::Write(scene, run, &poses_);
}

}  // namespace game

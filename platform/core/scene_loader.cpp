/*
 * Loads scenes from files or text and places prefabs in an existing scene, leaving the parsing and
 * construction to the loader helpers. Scene and prefab names are checked before files are looked
 * up by them, and load errors caught here come back as a null result with the reason in error. The
 * data root, the time limit and the asset checks are process-wide settings to be made before
 * loading. Loads also share one clock, which adds up their time and remembers whether the deadline
 * passed.
 */
#include "platform/core/scene_loader.h"

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/core/loader_builder.h"
#include "platform/core/loader_files.h"

namespace hy {
namespace {
using Clock = std::chrono::steady_clock;

std::string& Root() {
    static std::string root = "data";
    return root;
}

struct LoadClock {
    // A point in time, not a duration: it stays in force for later loads until SetTimeLimit
    // changes it.
    std::optional<Clock::time_point> deadline;
    bool timedOut = false;
    double seconds = 0.0;  // spent loading, not yet taken
};

LoadClock& Timing() {
    static LoadClock clock;
    return clock;
}

/// Times one load into LoadClock::seconds and clears the time-out flag at its start.
class LoadTimer {
public:
    LoadTimer() : start_(Clock::now()) { Timing().timedOut = false; }
    // In the destructor, so failed loads and early returns are counted too.
    ~LoadTimer() { Timing().seconds += std::chrono::duration<double>(Clock::now() - start_).count(); }
    LoadTimer(const LoadTimer&) = delete;
    LoadTimer& operator=(const LoadTimer&) = delete;

private:
    Clock::time_point start_;
};
}  // namespace

namespace loader {
bool LoadDeadlinePassed() {
    LoadClock& c = Timing();
    // Once set, the flag stays until the next LoadTimer starts, so LastLoadTimedOut can still
    // report it after the load.
    if (c.deadline && Clock::now() >= *c.deadline) c.timedOut = true;
    return c.timedOut;
}
}  // namespace loader

void SceneLoader::SetTimeLimit(double seconds) {
    LoadClock& c = Timing();
    // The limit runs from this call, not from the start of a load: with 2 seconds set and a load
    // begun 1.5 seconds later, half a second is left. Zero or less removes the limit.
    if (seconds > 0)
        c.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    else
        c.deadline.reset();
}

void SceneLoader::SetSpriteCheck(std::function<bool(std::string_view)> known, std::string folder) {
    loader::Checks().sprite = std::move(known);
    loader::Checks().spriteFolder = std::move(folder);
}

void SceneLoader::SetSoundCheck(std::function<void(std::string_view, const std::string&)> check) {
    loader::Checks().sound = std::move(check);
}

bool SceneLoader::LastLoadTimedOut() { return Timing().timedOut; }

// Gives the total of the loads since the last call and starts again from zero.
double SceneLoader::TakeLoadSeconds() {
    const double s = Timing().seconds;
    Timing().seconds = 0.0;
    return s;
}

// Trailing slashes go, but a lone "/" is kept: "maps//" becomes "maps". An empty root means the
// current directory.
void SceneLoader::SetDataRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    Root() = root.empty() ? "." : std::move(root);
}

const std::string& SceneLoader::DataRoot() { return Root(); }

bool SceneLoader::IsValidSceneName(std::string_view name) { return loader::IsValidDataName(name); }

bool SceneLoader::SceneExists(std::string_view name) {
    if (!IsValidSceneName(name)) return false;
    // With an error code, a file system failure gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(loader::ScenePath(name), ec);
}

namespace {
// Builds a whole scene from a parsed document; nullptr and `error` on any problem.
std::unique_ptr<Scene> Build(std::shared_ptr<const loader::Json> doc, const std::string& file,
                             const std::string& sceneName, std::string& error) {
    auto scene = std::make_unique<Scene>(sceneName);
    try {
        loader::Builder builder(*scene);
        builder.BuildScene(std::move(doc), file, sceneName);
        builder.Finish();
    } catch (const loader::LoadError& e) {
        error = e.what();
        return nullptr;  // no callback has run: the scene goes away quietly
    } catch (const std::exception& e) {
        // A LoadError is passed on as it stands; other exceptions get the file name put in front.
        error = file + ": " + e.what();
        return nullptr;
    }
    return scene;
}
}  // namespace

std::unique_ptr<Scene> SceneLoader::Load(std::string_view sceneName, std::string& error) {
    if (!IsValidSceneName(sceneName)) {
        error = loader::Quote(sceneName) + " is not a valid scene name";
        return nullptr;
    }
    const LoadTimer timer;
    const std::string name(sceneName);
    const std::string file = loader::ScenePath(name);
    try {
        std::shared_ptr<const loader::Json> doc = loader::ReadJsonFile(file);
        // A null document is reported as a missing file, while a LoadError from reading goes to
        // the catch below.
        if (!doc) {
            error = file + ": scene " + loader::Quote(name) + " not found";
            return nullptr;
        }
        return Build(std::move(doc), file, name, error);
    } catch (const loader::LoadError& e) {
        error = e.what();
    }
    return nullptr;
}

std::unique_ptr<Scene> SceneLoader::LoadFromText(std::string_view jsonText, std::string_view sourceName,
                                                 std::string& error) {
    const LoadTimer timer;
    const std::string file(sourceName);
    try {
        // The scene is named after the stem of sourceName. ParseJson runs before Build is entered,
        // so its LoadError is caught here and not inside Build.
        return Build(loader::ParseJson(jsonText, file), file, loader::StemOf(sourceName), error);
    } catch (const loader::LoadError& e) {
        error = e.what();
    }
    return nullptr;
}

GameObject* SceneLoader::Instantiate(Scene& scene, std::string_view prefabName, Vec2 position,
                                     std::string_view name, std::string& error) {
    if (!loader::IsValidDataName(prefabName)) {
        error = loader::Quote(prefabName) + " is not a valid prefab name";
        return nullptr;
    }
    const LoadTimer timer;
    loader::Builder builder(scene);
    GameObject* root = nullptr;
    bool wantActive = true;
    try {
        root = builder.BuildPrefabRoot(std::string(prefabName), position, std::string(name), wantActive);
        builder.Finish();
    } catch (const std::exception& e) {
        // root is still null if BuildPrefabRoot threw, so the builder is asked for whatever it had
        // already made.
        error = e.what();
        // Built inactive, so nothing has run; the pieces go at the end of the frame.
        if (builder.firstRoot()) scene.Destroy(builder.firstRoot());
        return nullptr;
    }
    // Done only once Finish has succeeded, so a half-built prefab is not activated. It must come
    // before Awake, which does nothing for a root whose own active flag is off. In a scene that is
    // not running yet, AwakeAll reaches the new root later.
    if (wantActive) root->SetActive(true);
    if (scene.running()) scene.Awake(root);
    return root;
}

}  // namespace hy

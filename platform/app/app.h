// The application: the active scene, scene switching and the frame loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/backend.h"
#include "platform/core/scene.h"

namespace hy {

/// How a run ended, for the headless runner's last line.
struct RunResult {
    enum class Kind { None, Goal, Fail, Quit };
    Kind kind = Kind::None;
    float time = 0.0f;
    std::string reason;
    std::string scene;
};

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app (the last one constructed); tests make their own.
    static App& Current();
    static bool Exists();

    void SetBackend(std::unique_ptr<Backend> backend);
    Backend& backend() { return *backend_; }

    /// Loads and enters a scene now (start-up, tests). False with `error` on failure;
    /// the current scene, if any, stays.
    bool EnterScene(const std::string& name, std::string& error);
    /// Enters an already built scene (tests build scenes from text).
    void EnterScene(std::unique_ptr<Scene> scene);

    /// Asks for a scene load at the end of the frame; the last request of a frame wins.
    void RequestSceneLoad(const std::string& name);
    const std::string& pendingScene() const { return pendingScene_; }

    /// Runs one frame of `dt` real seconds in the documented order (object.h).
    void RunFrame(float dt);

    /// Events for the coming frame come from here instead of the back end (replays).
    using EventSource = std::function<void(int64_t frame, std::vector<InputEvent>& out)>;
    void SetEventSource(EventSource source) { eventSource_ = std::move(source); }
    /// Called with every frame's events after they are gathered (recording).
    using EventSink = std::function<void(int64_t frame, float dt, const std::vector<InputEvent>& events)>;
    void SetEventSink(EventSink sink) { eventSink_ = std::move(sink); }

    Scene* scene() { return scene_.get(); }

    /// The level flow reports the end of a level here; the headless runner reads it.
    void ReportGoal(float levelTime);
    void ReportFail(const std::string& reason);
    void RequestQuit();
    const RunResult& result() const { return result_; }
    void ClearResult() { result_ = {}; }

    /// Called after each scene is entered (the runner uses it to report loads).
    std::function<void(Scene&)> onSceneEntered;

private:
    void SwitchTo(std::unique_ptr<Scene> next);
    void FixedStep();

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    double accumulator_ = 0.0;
    EventSource eventSource_;
    EventSink eventSink_;
    std::vector<InputEvent> events_;
    RunResult result_;
};

/// Game-facing scene switching.
struct SceneManager {
    /// Loads the scene at the end of this frame (the last request wins).
    static void LoadScene(const std::string& name);
    static Scene& Active();
    static const std::string& ActiveName();
};

/// Finds an object in the active scene by name (nullptr if none).
GameObject* FindObject(std::string_view name);

/// Application settings the game changes.
struct Application {
    /// Opens a URL from the game's settings with the desktop's handler.
    static bool OpenURL(const std::string& url);
    /// Ends the game after this frame.
    static void Quit();
    /// Full screen on or off, and whether it is on (false without an app).
    static void SetFullScreen(bool fullscreen);
    static bool IsFullScreen();
    /// A request to free unused memory (nothing to do here; kept for the game's calls).
    static void CollectGarbage() {}
};

}  // namespace hy

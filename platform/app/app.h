// The application: the active scene, scene switching and the frame loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/replay.h"
#include "platform/core/scene.h"
#include "platform/render/backend.h"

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
    /// Called with every frame's events as they come in, before a demonstration takes
    /// their place (recording).
    using EventSink = std::function<void(int64_t frame, float dt, const std::vector<InputEvent>& events)>;
    void SetEventSink(EventSink sink) { eventSink_ = std::move(sink); }

    /// Plays a recorded run as a demonstration. At the end of this frame the replay's
    /// scene is loaded anew with the clock, the frame count and the input started again
    /// as a headless replay run starts them, and from then on every frame takes the
    /// replay's events and dt in place of real ones, so the run is the same frame for
    /// frame. The first real input (a key or button pressed, a finger or click, back,
    /// typed text) ends it before it reaches anything; then `onLeave` is called. A quit
    /// passes through. Without a scene the request is refused.
    bool PlayDemo(Replay replay, std::function<void()> onLeave);
    /// A demonstration is asked for or playing.
    bool PlayingDemo() const { return demo_ != nullptr; }
    /// Ends a demonstration without calling its `onLeave`.
    void StopDemo();
    /// The frame number the event source and sinks see: Time::frameCount, but going on
    /// counting through a demonstration's restart of the frame count.
    int64_t inputFrame() const;

    /// More listeners for every frame's events as the scene gets them (a demonstration's
    /// in its place), e.g. the game keeping a player's run. Returns an id for
    /// RemoveEventListener.
    int AddEventListener(EventSink listener);
    void RemoveEventListener(int id);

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
    /// Takes this frame's events from the demonstration (or ends it on real input).
    void FeedDemo();
    /// Loads the demonstration's scene and restarts the clock for it.
    void StartDemo();

    struct Demo {
        Replay replay;
        std::function<void()> onLeave;
        bool started = false;
    };

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    double accumulator_ = 0.0;
    EventSource eventSource_;
    EventSink eventSink_;
    std::vector<std::pair<int, EventSink>> listeners_;
    int nextListenerId_ = 1;
    std::unique_ptr<Demo> demo_;
    /// Frames counted before demonstrations restarted Time::frameCount.
    int64_t frameOffset_ = 0;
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

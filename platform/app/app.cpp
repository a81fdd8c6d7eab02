#include "platform/app/app.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_system.h"

namespace hy {
namespace {
App* gCurrent = nullptr;
// At most this many fixed steps per frame, so a stall never snowballs.
constexpr int kMaxStepsPerFrame = 17;
// A replay frame without a dt line runs this long (as a headless run).
constexpr float kReplayDt = 1.0f / 30.0f;

// Input a person gives on purpose: it ends a demonstration. Moves and lifts do not.
bool IsRealInput(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Text:
        case InputEvent::Kind::Back: return true;
        default: return false;
    }
}
}  // namespace

App::App() : backend_(std::make_unique<NullBackend>()) {
    gCurrent = this;
    Scene::SetRunningSource([]() -> Scene* { return gCurrent ? gCurrent->scene() : nullptr; });
}

App::~App() {
    if (scene_) {
        scene_->TearDown();
        scene_.reset();
    }
    Scheduler::Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

App& App::Current() { return *gCurrent; }
bool App::Exists() { return gCurrent != nullptr; }

void App::SetBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

bool App::EnterScene(const std::string& name, std::string& error) {
    auto next = SceneLoader::Load(name, error);
    if (!next) return false;
    SwitchTo(std::move(next));
    return true;
}

void App::EnterScene(std::unique_ptr<Scene> scene) { SwitchTo(std::move(scene)); }

void App::SwitchTo(std::unique_ptr<Scene> next) {
    std::vector<std::unique_ptr<GameObject>> kept;
    if (scene_) kept = scene_->TearDown();
    scene_ = std::move(next);
    for (auto& o : kept) scene_->Adopt(std::move(o));
    accumulator_ = 0.0;
    scene_->AwakeAll();
    if (onSceneEntered) onSceneEntered(*scene_);
}

void App::RequestSceneLoad(const std::string& name) { pendingScene_ = name; }

void App::FixedStep() {
    const float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    scene_->ForEachBehaviour(&Behaviour::OnPhysicsStep);
    scene_->physics().Step(Time::fixedDeltaTime);
    ++Time::fixedStepCount;
    Time::deltaTime = frameDelta;
}

int64_t App::inputFrame() const { return Time::frameCount + frameOffset_; }

int App::AddEventListener(EventSink listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void App::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool App::PlayDemo(Replay replay, std::function<void()> onLeave) {
    if (!scene_) return false;
    demo_ = std::make_unique<Demo>(Demo{std::move(replay), std::move(onLeave), false});
    return true;
}

void App::StopDemo() { demo_.reset(); }

void App::StartDemo() {
    std::string error;
    auto next = SceneLoader::Load(demo_->replay.scene, error);
    if (!next) {
        Log::Error("cannot play the demonstration: " + error);
        std::function<void()> leave = std::move(demo_->onLeave);
        demo_.reset();
        if (leave) leave();
        return;
    }
    // As a headless replay run starts: frame 0 next, no key held, the clock at 0 (or
    // where the recorded run had it).
    frameOffset_ += Time::frameCount;
    Time::frameCount = 0;
    Time::time = demo_->replay.clock.value_or(0.0);
    Time::deltaTime = 0.0f;
    Time::unscaledDeltaTime = 0.0f;
    Time::timeScale = 1.0f;
    Time::fixedStepCount = 0;
    Input::Reset();
    pendingScene_.clear();
    demo_->started = true;
    SwitchTo(std::move(next));
}

void App::FeedDemo() {
    if (!demo_ || !demo_->started) return;
    const bool real = std::any_of(events_.begin(), events_.end(), IsRealInput);
    // Only a quit of the real events goes on; the rest belongs to the player, not the run.
    std::erase_if(events_, [](const InputEvent& e) { return e.kind != InputEvent::Kind::Quit; });
    if (real) {
        // Nothing the run held stays held for the player.
        Input::Reset();
        std::function<void()> leave = std::move(demo_->onLeave);
        demo_.reset();
        if (leave) leave();
        return;
    }
    demo_->replay.EventsFor(Time::frameCount, events_);
}

void App::RunFrame(float dt) {
    if (!scene_) return;
    // A demonstration runs on its recorded frame times.
    if (demo_ && demo_->started) dt = demo_->replay.DtFor(Time::frameCount).value_or(kReplayDt);
    dt = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;

    // 1. Input: this frame's events, key state, UI pointer dispatch.
    Input::BeginFrame();
    events_.clear();
    if (eventSource_) eventSource_(inputFrame(), events_);
    else backend_->PollEvents(events_);
    // The sink records what came in, so a recording that starts a demonstration replays
    // it (and leaves it) the same way; the listeners see what the scene gets.
    if (eventSink_) eventSink_(inputFrame(), dt, events_);
    FeedDemo();
    for (auto& [id, listener] : std::vector(listeners_)) listener(inputFrame(), dt, events_);
    for (const InputEvent& e : events_) {
        if (e.kind == InputEvent::Kind::Quit) RequestQuit();
        Input::Apply(e);
    }
    ui::DispatchInput(*scene_, events_);

    // 2. Starts.
    scene_->RunPendingStarts();

    // 3. Fixed steps in game time.
    accumulator_ += static_cast<double>(dt) * Time::timeScale;
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    while (accumulator_ + 1e-9 >= step && steps < kMaxStepsPerFrame) {
        FixedStep();
        accumulator_ -= step;
        ++steps;
        scene_->RunPendingStarts();
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, step);

    // 4. Scheduler, frame, late frame.
    Scheduler::Update();
    scene_->ForEachBehaviour(&Behaviour::OnFrame);
    scene_->ForEachBehaviour(&Behaviour::OnLateFrame);

    // 5. Destructions, then a pending scene load.
    scene_->FlushDestroyed();
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        std::string error;
        auto next = SceneLoader::Load(name, error);
        if (next) {
            SwitchTo(std::move(next));
        } else {
            Log::Error(error);
        }
    }
    ++Time::frameCount;
    if (demo_ && !demo_->started) StartDemo();

    // 6. Render.
    backend_->Render(*scene_);
}

void App::ReportGoal(float levelTime) {
    if (result_.kind != RunResult::Kind::None) return;
    result_ = {RunResult::Kind::Goal, levelTime, "", scene_ ? scene_->name() : ""};
}

void App::ReportFail(const std::string& reason) {
    if (result_.kind != RunResult::Kind::None) return;
    result_ = {RunResult::Kind::Fail, 0.0f, reason, scene_ ? scene_->name() : ""};
}

void App::RequestQuit() {
    if (result_.kind == RunResult::Kind::None) result_.kind = RunResult::Kind::Quit;
}

void SceneManager::LoadScene(const std::string& name) { App::Current().RequestSceneLoad(name); }
Scene& SceneManager::Active() { return *App::Current().scene(); }
const std::string& SceneManager::ActiveName() { return App::Current().scene()->name(); }

GameObject* FindObject(std::string_view name) {
    if (!App::Exists() || !App::Current().scene()) return nullptr;
    return App::Current().scene()->Find(name);
}

bool Application::OpenURL(const std::string& url) { return App::Current().backend().OpenUrl(url); }
void Application::Quit() { App::Current().RequestQuit(); }
void Application::SetFullScreen(bool fullscreen) {
    if (App::Exists()) App::Current().backend().SetFullscreen(fullscreen);
}
bool Application::IsFullScreen() { return App::Exists() && App::Current().backend().IsFullscreen(); }

}  // namespace hy

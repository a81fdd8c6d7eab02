#include "platform/app/app.h"

#include <algorithm>

#include "platform/app/time.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_system.h"

namespace hy {
namespace {
App* gCurrent = nullptr;
// At most this many fixed steps per frame, so a stall never snowballs.
constexpr int kMaxStepsPerFrame = 17;
}  // namespace

App::App() : backend_(std::make_unique<NullBackend>()) { gCurrent = this; }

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

void App::RunFrame(float dt) {
    if (!scene_) return;
    dt = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;

    // 1. Input: this frame's events, key state, UI pointer dispatch.
    Input::BeginFrame();
    events_.clear();
    if (eventSource_) eventSource_(Time::frameCount, events_);
    else backend_->PollEvents(events_);
    if (eventSink_) eventSink_(Time::frameCount, dt, events_);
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

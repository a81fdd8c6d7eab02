#include "game/level/demo.h"

#include "game/hud/hud_hints.h"
#include "game/hud/touch_manager.h"
#include "game/level/lap_time_manager.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/core/outside_text.h"
#include "platform/core/scene_loader.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace game {

std::string Demo::SolutionPath(const std::string& scene) {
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
    if (replay.scene != scene) {
        hy::Log::Warn("no demonstration: " + hy::EscapeForMessage(path, hy::kMaxProblemBytes) + " plays " +
                      hy::QuoteForMessage(replay.scene) + ", not " + hy::QuoteForMessage(scene));
        return false;
    }
    return Play(std::move(replay), scene);
}

bool Demo::Play(hy::Replay replay, const std::string& scene) {
    if (!hy::App::Exists()) return false;
    // Any press or key ends it; the player then starts the level afresh.
    return hy::App::Current().PlayDemo(std::move(replay), [scene] { hy::SceneManager::LoadScene(scene); });
}

bool Demo::WatchSolution(const std::string& scene) { return Watch(SolutionPath(scene), scene); }

bool Demo::Active() { return hy::App::Exists() && hy::App::Current().PlayingDemo(); }

void DemoScript::Describe(hy::Fields& f) {
    f.Field("TouchManager", TouchManager);
    f.Field("Banner", Banner);
    f.Field("LitColor", LitColor);
}

void DemoScript::OnStart() {
    if (Banner) Banner->SetEnabled(Demo::Active());
    if (!TouchManager) return;
    for (hy::Button* pad : ControlPads(*TouchManager)) {
        const hy::Image* image = pad ? pad->gameObject()->GetComponent<hy::Image>() : nullptr;
        normal_.push_back(image ? image->color : hy::Color{});
    }
}

void DemoScript::OnLateFrame() {
    if (!Demo::Active() || !TouchManager) return;
    // The pads of the driven vehicle light while the run holds them, by finger or by key.
    const auto* ltm = TouchManager->LapTimeManager.Get();
    const BaseCarScript* car = ltm ? ltm->CurrentlyActiveAndInputEnabledCarScript.Get() : nullptr;
    const int id = car ? car->Id : -1;
    const auto pads = ControlPads(*TouchManager);
    for (size_t i = 0; i < pads.size() && i < normal_.size(); ++i) {
        hy::Image* image = pads[i] ? pads[i]->gameObject()->GetComponent<hy::Image>() : nullptr;
        if (!image) continue;
        const char* key = PadKey(id, static_cast<HudElement>(i));
        const bool lit = pads[i]->IsPressed() || (key && hy::Input::GetKey(key));
        image->color = lit ? LitColor : normal_[i];
    }
}

}  // namespace game

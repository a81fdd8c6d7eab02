/*
 * Shows the banner while a demonstration is active and recolours the control pads to follow it.
 * OnStart saves each pad's own colour, and OnLateFrame picks between that and LitColor every
 * frame. Both walk the ControlPads order, so one index serves the pad, its saved colour and its
 * HudElement.
 */
#include "game/hud/demo_script.h"

#include "game/controls/vehicle.h"
#include "game/hud/hud_hints.h"
#include "game/hud/touch_manager.h"
#include "game/level/demo.h"
#include "game/level/lap_time_manager.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace game {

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
        // A missing pad or image still gets an entry, which keeps normal_ in step with the pads.
        normal_.push_back(image ? image->color : hy::Color{});
    }
}

void DemoScript::OnLateFrame() {
    if (!Demo::Active() || !TouchManager) return;
    // The pads of the driven vehicle light while the run holds them, by finger or by key.
    const auto* ltm = TouchManager->LapTimeManager.Get();
    const Vehicle* car = ltm ? ltm->CurrentlyActiveAndInputEnabledCarScript.Get() : nullptr;
    const int id = car ? car->Id : -1;
    const auto pads = ControlPads(*TouchManager);
    // The second bound covers a start without a TouchManager, when no colours were saved.
    for (size_t i = 0; i < pads.size() && i < normal_.size(); ++i) {
        hy::Image* image = pads[i] ? pads[i]->gameObject()->GetComponent<hy::Image>() : nullptr;
        if (!image) continue;
        const char* key = PadKey(id, static_cast<HudElement>(i));
        const bool lit = pads[i]->IsPressed() || (key && hy::Input::GetKey(key));
        image->color = lit ? LitColor : normal_[i];
    }
}

}  // namespace game

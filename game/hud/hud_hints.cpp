/*
 * Writes the current key on each HUD button and marks the car button of the driven vehicle.
 * ShowHudHints does it all in one pass: pads first, then handbrake and pause, then the car
 * buttons. Labels and marks are child objects found by name, and a button without one is skipped.
 * The texts are set only when it is called, so a changed binding or vehicle shows after the next
 * call.
 */
#include "game/hud/hud_hints.h"

#include <string>

#include "game/controls/key_bindings.h"
#include "game/hud/touch_manager.h"
#include "game/hud/vehicle_hud.h"
#include "game/level/lap_time_manager.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

hy::GameObject* ChildOf(hy::GameObject* button, const char* suffix) {
    return button ? button->FindChild(button->name() + suffix) : nullptr;
}

// The label on `button`: `text` where keys are read, hidden on a touch platform.
void SetKeyLabel(hy::GameObject* button, const std::string& text) {
    hy::GameObject* label = ChildOf(button, "Key");
    hy::Text* t = label ? label->GetComponent<hy::Text>() : nullptr;
    if (!t) return;
    const bool shown = !hy::Input::IsTouchPlatform() && !text.empty();
    if (shown) t->SetText(text);
    t->SetEnabled(shown);
}

// A key as a pad shows it: the arrow keys as arrows (a pad is small), the rest by name.
std::string KeyText(const char* action) {
    // PadKey can give null for a pad the vehicle has no key for; the empty text then hides the
    // label.
    if (!action) return "";
    const std::string key = KeyBindings::KeyFor(action);
    if (key == "up") return "\u2191";
    if (key == "down") return "\u2193";
    if (key == "left") return "\u2190";
    if (key == "right") return "\u2192";
    return KeyBindings::DisplayName(key);
}

template <class T>
hy::GameObject* ObjectOf(const hy::Ref<T>& c) {
    return c ? c->gameObject() : nullptr;
}

}  // namespace

// The order here must match HudElement, because callers cast an index into this array to that enum
// to look up the pad's key.
std::array<hy::Button*, kHudImgCircle> ControlPads(TouchManagerScript& tm) {
    return {tm.BtnLeft.Get(),           tm.BtnRight.Get(),        tm.BtnCircleDown.Get(),    tm.BtnCircleLeft.Get(),
            tm.BtnCircleRight.Get(),    tm.BtnCircleUp.Get(),     tm.BtnGrabItem.Get(),      tm.BtnLeftPanelDown.Get(),
            tm.BtnLeftPanelUp.Get(),    tm.BtnRightPanelDown.Get(), tm.BtnRightPanelDown2.Get(), tm.BtnRightPanelUp.Get(),
            tm.BtnRightPanelUp2.Get()};
}

void ShowHudHints(TouchManagerScript& tm, int controlledId) {
    const auto pads = ControlPads(tm);
    for (int i = 0; i < kHudImgCircle; ++i)
        SetKeyLabel(pads[static_cast<size_t>(i)] ? pads[static_cast<size_t>(i)]->gameObject() : nullptr,
                    KeyText(PadKey(controlledId, static_cast<HudElement>(i))));
    // The handbrake goes through KeyText because it can be rebound, while Esc is one of the fixed
    // keys and is written as it is.
    SetKeyLabel(ObjectOf(tm.BtnHandbrake), KeyText("h"));
    SetKeyLabel(ObjectOf(tm.BtnPaused), "Esc");

    // Car buttons: digits 1..4 by slot (the keys that press them), the driven one marked.
    hy::GameObject* controlled = nullptr;
    // An id outside the list, such as -1 for no vehicle, leaves controlled null, and every mark
    // found below is switched off.
    if (controlledId >= 0 && controlledId < static_cast<int>(tm.ListOfCarBtns.size()))
        controlled = ObjectOf(tm.ListOfCarBtns[static_cast<size_t>(controlledId)]);
    for (const auto& button : tm.ListOfCarBtns) {
        hy::GameObject* go = ObjectOf(button);
        // For an empty button reference go is null and would equal a null controlled, but ChildOf
        // then finds no mark, so nothing is touched.
        if (hy::GameObject* mark = ChildOf(go, "Mark"))
            if (mark->activeSelf() != (go == controlled)) mark->SetActive(go == controlled);
    }
    if (!tm.LapTimeManager) return;
    const auto& shown = tm.LapTimeManager->ListOfActiveCarBtnGameObjects;
    // The digit follows the position among the shown buttons, not the vehicle id. Buttons beyond
    // the number of slots get an empty text, which hides their label: with four slots, index 4 has
    // no digit.
    for (size_t i = 0; i < shown.size(); ++i)
        SetKeyLabel(shown[i].Get(), i < tm.ListOfSlots.size() ? std::to_string(i + 1) : "");
}

}  // namespace game

/*
 * Applies the stored options at start and runs the options panel, whose rows show either the
 * keyboard key or the controller button of an action. The wait for a new binding lives in
 * capturing_: a row press sets it, OnFrame looks through the frame's input events for one that
 * binds, and binding, back, closing, a reset or switching sides puts it back to -1. Refresh
 * rewrites the labels and row colours from the current state, so a change to the shown panel ends
 * with it. Row i stands for KeyBindings::kActions[i] throughout.
 */
#include "game/menus/options_menu.h"

#include "game/controls/key_bindings.h"
#include "game/menus/controller_bindings.h"
#include "platform/app/app.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

constexpr const char* kHint = "Choose an action, then press the key for it.";
constexpr const char* kPadHint = "Choose an action, then press the controller button for it.";

// The controller's side of a row: the buttons on the action; the arm and tool actions
// are on the right stick as well.
std::string PadLabel(std::string_view key) {
    // An action that is not on the stick and has no button shows "-", so its row is never blank.
    const std::string buttons = ControllerBindings::ButtonsFor(key);
    const bool stick = key == "up" || key == "down" || key == "left" || key == "right";
    if (!stick) return buttons.empty() ? "-" : buttons;
    const char* arrow = key == "up" ? "\u25B2" : key == "down" ? "\u25BC" : key == "left" ? "\u25C0" : "\u25B6";
    // If ButtonsFor gives "x", the row for "left" reads "R-stick ◀ / x"; if it gives nothing, just
    // "R-stick ◀".
    return std::string("R-stick ") + arrow + (buttons.empty() ? "" : " / " + buttons);
}

// A label that is not set in the scene is skipped, so Refresh can name them all without checks.
void SetText(const hy::Ref<hy::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A missing preference reads as 0 and so counts as off.
bool FullScreenNow() { return hy::Prefs::GetInt(kPrefFullScreen, 0) == 1; }

}  // namespace

void ApplyStoredOptions() {
    // Only a stored "on" is applied: --touch and --fullscreen are not undone by a
    // stored "off", and the options buttons keep the two in step while the game runs.
    if (hy::Prefs::GetInt(kPrefTouchControls, 0) == 1) hy::Input::SetTouchPlatform(true);
    // Asks for the change only when the window is not full screen already, as it may be after
    // --fullscreen.
    if (FullScreenNow() && !hy::Application::IsFullScreen()) hy::Application::SetFullScreen(true);
    KeyBindings::LoadAndApply();
    ControllerBindings::LoadAndApply();
}

void OptionsMenu::Describe(hy::Fields& f) {
    f.Field("LblControls", LblControls);
    f.Field("LblFullScreen", LblFullScreen);
    f.Field("ListOfActionLabels", ListOfActionLabels);
    f.Field("ListOfKeyLabels", ListOfKeyLabels);
    f.Field("LblHint", LblHint);
    f.Field("LblFixedKeys", LblFixedKeys);
    f.Field("WaitingColor", WaitingColor);
    f.Handler("BtnControlsPressed", &OptionsMenu::BtnControlsPressed);
    f.Handler("BtnFullScreenPressed", &OptionsMenu::BtnFullScreenPressed);
    f.Handler("BtnBindPressed", &OptionsMenu::BtnBindPressed);
    f.Handler("BtnResetKeysPressed", &OptionsMenu::BtnResetKeysPressed);
    f.Field("LblKeysTitle", LblKeysTitle);
    f.Handler("BtnKeysTitlePressed", &OptionsMenu::BtnKeysTitlePressed);
    f.Handler("BtnClosePressed", &OptionsMenu::BtnClosePressed);
}

void OptionsMenu::OnEnable() {
    // The panel reopens with no row waiting. controller_ is left alone, so the rows come back on
    // the side shown last.
    capturing_ = -1;
    Refresh();
}

void OptionsMenu::Refresh() {
    // The row's button is the key label's parent.
    auto buttonImage = [this](size_t i) -> hy::Image* {
        hy::Text* key = i < ListOfKeyLabels.size() ? ListOfKeyLabels[i].Get() : nullptr;
        hy::GameObject* button = key ? key->gameObject()->parent() : nullptr;
        return button ? button->GetComponent<hy::Image>() : nullptr;
    };
    // The colours are copied once, before the loop below paints anything; a later copy could take
    // WaitingColor for a row's own colour. A row without an image stores a default colour to keep
    // the indexes in step. ListOfKeyLabels must not grow after this, as keyButtonColors_[i] is
    // read unchecked.
    if (keyButtonColors_.empty())
        for (size_t i = 0; i < ListOfKeyLabels.size(); ++i)
            keyButtonColors_.push_back(buttonImage(i) ? buttonImage(i)->color : hy::Color{});
    // Every row is painted, so when the wait moves from row 2 to row 5, row 2 gets its own colour
    // back.
    for (size_t i = 0; i < ListOfKeyLabels.size(); ++i)
        if (hy::Image* image = buttonImage(i))
            image->color = static_cast<int>(i) == capturing_ ? WaitingColor : keyButtonColors_[i];

    SetText(LblFixedKeys, controller_ ? ControllerBindings::FixedLine() : KeyBindings::FixedKeysLine());
    SetText(LblKeysTitle, controller_ ? "Controller buttons \u21C4" : "Keyboard keys \u21C4");
    SetText(LblControls, hy::Input::IsTouchPlatform() ? "Controls: On-screen buttons" : "Controls: Keyboard");
    SetText(LblFullScreen, hy::Application::IsFullScreen() ? "Full screen: On" : "Full screen: Off");
    // Either list may be shorter than the action table; actions without a label are passed over.
    for (size_t i = 0; i < KeyBindings::kActions.size(); ++i) {
        const KeyBindings::Action& a = KeyBindings::kActions[i];
        if (i < ListOfActionLabels.size()) SetText(ListOfActionLabels[i], a.label);
        if (i < ListOfKeyLabels.size())
            SetText(ListOfKeyLabels[i], static_cast<int>(i) == capturing_ ? "..."
                                        : controller_ ? PadLabel(a.key)
                                                      : KeyBindings::DisplayName(KeyBindings::KeyFor(a.key)));
    }
    if (capturing_ >= 0)
        SetText(LblHint, std::string(controller_ ? "Press a controller button for " : "Press a key for ") +
                             KeyBindings::kActions[static_cast<size_t>(capturing_)].label + " (Esc to cancel).");
    else
        SetText(LblHint, controller_ ? kPadHint : kHint);
}

void OptionsMenu::OnFrame() {
    // Input events matter only while a row waits.
    if (capturing_ < 0) return;
    if (controller_) {
        for (const hy::InputEvent& e : hy::Input::FrameEvents()) {
            // Back and Start also go back, which cancels the wait.
            if (e.kind != hy::InputEvent::Kind::PadButton || e.name == "back" || e.name == "start") continue;
            // A button that Bind refuses does not end the wait; the next event of the frame is
            // tried.
            if (!ControllerBindings::Bind(KeyBindings::kActions[static_cast<size_t>(capturing_)].key, e.name)) continue;
            capturing_ = -1;
            Refresh();
            return;
        }
        // With the controller side shown, keyboard events must not reach the loop below, which
        // would bind a key.
        return;
    }
    for (const hy::InputEvent& e : hy::Input::FrameEvents()) {
        // The first bindable key pressed in the frame wins. Other keys leave the row waiting.
        if (e.kind != hy::InputEvent::Kind::KeyDown || !KeyBindings::IsBindableKey(e.name)) continue;
        KeyBindings::Bind(KeyBindings::kActions[static_cast<size_t>(capturing_)].key, e.name);
        capturing_ = -1;
        Refresh();
        return;
    }
}

void OptionsMenu::BtnControlsPressed() {
    // Flips the state in force, not the stored one, so the first press also works when --touch
    // switched it on.
    const bool touch = !hy::Input::IsTouchPlatform();
    hy::Input::SetTouchPlatform(touch);
    hy::Prefs::SetInt(kPrefTouchControls, touch ? 1 : 0);
    Refresh();
}

void OptionsMenu::BtnFullScreenPressed() {
    const bool full = !hy::Application::IsFullScreen();
    hy::Application::SetFullScreen(full);
    hy::Prefs::SetInt(kPrefFullScreen, full ? 1 : 0);
    Refresh();
}

void OptionsMenu::BtnBindPressed(int row) {
    // OnFrame and Refresh index kActions with capturing_ unchecked, so a bad row has to stop here.
    // Pressing another row during a wait moves the wait there.
    if (row < 0 || row >= static_cast<int>(KeyBindings::kActions.size())) return;
    capturing_ = row;
    Refresh();
}

void OptionsMenu::BtnKeysTitlePressed() {
    controller_ = !controller_;
    // Without this, a wait begun for a key would go on as a wait for a controller button.
    capturing_ = -1;
    Refresh();
}

void OptionsMenu::BtnResetKeysPressed() {
    // Only the side on show is reset; the other side keeps its bindings.
    if (controller_) ControllerBindings::ResetToDefaults();
    else KeyBindings::ResetToDefaults();
    capturing_ = -1;
    Refresh();
}

void OptionsMenu::BtnClosePressed() { Close(); }

void OptionsMenu::Open() { gameObject()->SetActive(true); }

void OptionsMenu::Close() {
    // No Refresh is needed here, because OnEnable repaints the rows at the next opening.
    capturing_ = -1;
    gameObject()->SetActive(false);
}

bool OptionsMenu::IsOpen() const { return gameObject()->activeInHierarchy(); }

bool OptionsMenu::HandleBack() {
    if (!IsOpen()) return false;
    // During a wait the first back press only cancels it and the second closes the panel. Both
    // return true, which keeps UIManagerMain::Back from going on to the quit question.
    if (capturing_ >= 0) {
        capturing_ = -1;
        Refresh();
    } else {
        Close();
    }
    return true;
}

}  // namespace game

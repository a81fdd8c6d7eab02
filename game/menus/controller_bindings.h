// Controller bindings: which of the game's keys each game controller button presses.
// The d-pad drives and works the arm, A grabs, B is the handbrake, X, Y and the shoulders
// choose vehicles 1 to 4, Start pauses (the input layer's default layout); the player can
// put any of the game's actions on any button. Stored as "PadBinding" + the button's name
// ("PadBindingDpleft" = "a"); a button without a stored value keeps its default. The sticks
// always drive and work the arms.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

class ControllerBindings {
public:
    /// A controller button by SDL's name, as the options screen writes it.
    struct Button {
        const char* name;
        const char* label;
    };
    static constexpr std::array<Button, 14> kButtons = {{
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad \u25B2"},
        {"dpdown", "D-pad \u25BC"},
        {"dpleft", "D-pad \u25C0"},
        {"dpright", "D-pad \u25B6"},
        {"start", "Start"},
        {"back", "Back"},
        {"leftstick", "Left stick"},
        {"rightstick", "Right stick"},
    }};

    /// Preference key of a button: "PadBinding" + its name, capitalised ("PadBindingDpup").
    static std::string PrefKey(std::string_view button);
    /// Keys a button can press: the keyboard actions' keys, the vehicle digits 1-4 and
    /// "escape" (pause); "" for nothing.
    static bool IsBindableKey(std::string_view key);
    /// The buttons that press `key` now, as the screen shows them ("D-pad ◀"), joined by
    /// " / "; "" for none.
    static std::string ButtonsFor(std::string_view key);
    /// The line of the fixed controls: the sticks, and the buttons on the vehicle digits and
    /// on pause.
    static std::string FixedLine();

    /// Reads the stored bindings and hands them to the input layer; stored values that
    /// are not a known button or key are dropped with one log line.
    static void LoadAndApply();
    /// Puts `key` on `button`. The buttons that pressed `key` before take the key that
    /// `button` had, so no action is left without a button. Stored at once. False (nothing
    /// changes) for an unknown button or a key that cannot be bound.
    static bool Bind(std::string_view key, std::string_view button);
    /// Every button back on the default layout; the stored bindings are deleted.
    static void ResetToDefaults();
};

}  // namespace game

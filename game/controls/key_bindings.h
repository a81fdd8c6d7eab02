// Key bindings for the keyboard controls: the player can move each of the game's
// keyboard keys ("a", "d", "h", "w", "s", "up", "down", "left", "right", "space") to
// another key. Stored as "KeyBinding" + the key's name ("KeyBindingA" = "j"); missing
// keys keep their own place. The input layer reads a bound key through the table.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

class KeyBindings {
public:
    /// One rebindable key of the game: its name as the vehicles read it, what it does.
    struct Action {
        const char* key;
        const char* label;
    };
    static constexpr std::array<Action, 10> kActions = {{
        {"a", "Drive left"},
        {"d", "Drive right"},
        {"h", "Handbrake"},
        {"w", "Arm up"},
        {"s", "Arm down"},
        {"up", "Second arm up"},
        {"down", "Second arm down"},
        {"left", "Tool left"},
        {"right", "Tool right"},
        {"space", "Grab / hook"},
    }};

    /// The keys that stay where they are, as the options screen shows them.
    static constexpr std::array<Action, 3> kFixedKeys = {{
        {"1\u20134", "switch vehicle"},
        {"Esc", "pause, back"},
        {"F11", "full screen"},
    }};
    /// The fixed keys on one line: "1–4: switch vehicle   Esc: pause, back   ...".
    static std::string FixedKeysLine();

    /// Preference key of an action: "KeyBinding" + its name, capitalised ("KeyBindingUp").
    static std::string PrefKey(std::string_view action);
    /// Keys an action can be put on: letters, the arrows, space, return and tab
    /// (digits press the vehicle buttons; Esc is back; F11 is full screen).
    static bool IsBindableKey(std::string_view key);
    /// The key an action is on now.
    static std::string KeyFor(std::string_view action);
    /// Text for a key on screen: "A", "Space", "Up".
    static std::string DisplayName(std::string_view key);

    /// Reads the stored bindings and hands them to the input layer. Stored values that
    /// are not bindable keys, or that would put two actions on one key, are dropped
    /// (those actions go back to their own keys) with one log line.
    static void LoadAndApply();
    /// Puts `action` on `key`. An action already on that key takes the old key of
    /// `action`, so every key still does one thing. Stored at once. False (nothing
    /// changes) for an unknown action or a key that cannot be bound.
    static bool Bind(std::string_view action, std::string_view key);
    /// Every action back on its own key; the stored bindings are deleted.
    static void ResetToDefaults();
};

}  // namespace game

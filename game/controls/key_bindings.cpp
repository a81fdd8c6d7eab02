/*
 * Keeps the player's key choices in the preferences and mirrors them into the input layer. Both
 * sides work from a Table indexed like kActions: Stored reads it, Store writes it back and Apply
 * hands it to hy::Input. No table with two actions on one key is ever applied, since LoadAndApply
 * and Bind fall back to the defaults first. The preferences are the only state kept here, so
 * KeyFor reads them afresh on each call.
 */
#include "game/controls/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace {

const KeyBindings::Action* FindAction(std::string_view action) {
    for (const KeyBindings::Action& a : KeyBindings::kActions)
        if (action == a.key) return &a;
    return nullptr;
}

// The key each action is on, parallel to kActions.
using Table = std::array<std::string, KeyBindings::kActions.size()>;

Table DefaultTable() {
    Table t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = KeyBindings::kActions[i].key;
    return t;
}

bool OneKeyPerAction(const Table& t) {
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j)
            if (t[i] == t[j]) return false;
    return true;
}

// Clearing first matters because only moved actions are set below; a binding from an earlier table
// would otherwise stay in force.
void Apply(const Table& t) {
    hy::Input::ClearKeyBindings();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] != KeyBindings::kActions[i].key) hy::Input::SetKeyBinding(KeyBindings::kActions[i].key, t[i]);
}

Table Stored() {
    Table t = DefaultTable();
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string key = KeyBindings::PrefKey(KeyBindings::kActions[i].key);
        if (!hy::Prefs::HasKey(key)) continue;
        const std::string value = hy::Prefs::GetString(key, "");
        if (KeyBindings::IsBindableKey(value)) t[i] = value;
    }
    return t;
}

// An action on its own key is stored as no entry at all, which is how ResetToDefaults ends up
// deleting the bindings. Unchanged values are not written again.
void Store(const Table& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string key = KeyBindings::PrefKey(KeyBindings::kActions[i].key);
        if (t[i] == KeyBindings::kActions[i].key) {
            if (hy::Prefs::HasKey(key)) hy::Prefs::DeleteKey(key);
        } else if (hy::Prefs::GetString(key, "") != t[i]) {
            hy::Prefs::SetString(key, t[i]);
        }
    }
}

}  // namespace

std::string KeyBindings::FixedKeysLine() {
    std::string line;
    for (const Action& k : kFixedKeys) {
        if (!line.empty()) line += "     ";
        line += std::string(k.key) + ": " + k.label;
    }
    return line;
}

std::string KeyBindings::PrefKey(std::string_view action) {
    std::string key = "KeyBinding";
    key += action;
    // "KeyBinding" is 10 characters long, so index 10 is the first letter of the action: "up"
    // gives "KeyBindingUp".
    if (key.size() > 10) key[10] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[10])));
    return key;
}

bool KeyBindings::IsBindableKey(std::string_view key) {
    if (key.size() == 1) return key[0] >= 'a' && key[0] <= 'z';
    return key == "space" || key == "up" || key == "down" || key == "left" || key == "right" || key == "return" ||
           key == "tab";
}

std::string KeyBindings::KeyFor(std::string_view action) {
    const Table t = Stored();
    // With a clash in the stored table this reports the action's own key, the same answer
    // LoadAndApply would settle on.
    for (size_t i = 0; i < t.size(); ++i)
        if (action == kActions[i].key) return OneKeyPerAction(t) ? t[i] : std::string(kActions[i].key);
    return std::string(action);
}

std::string KeyBindings::DisplayName(std::string_view key) {
    std::string text(key);
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void KeyBindings::LoadAndApply() {
    Table t = Stored();
    bool dropped = false;
    // Stored has already passed over unusable values without reporting them, so the preferences
    // are read again to learn whether there were any.
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string key = PrefKey(kActions[i].key);
        if (hy::Prefs::HasKey(key) && !IsBindableKey(hy::Prefs::GetString(key, ""))) dropped = true;
    }
    // One clash resets the whole table. With "a" stored as "d" and "d" left alone, both slots hold
    // "d", and all ten actions go back.
    if (!OneKeyPerAction(t)) {
        t = DefaultTable();
        dropped = true;
    }
    if (dropped) {
        hy::Log::Warn(hy::Prefs::Path() + ": key bindings that cannot be used were reset");
        Store(t);
    }
    Apply(t);
}

bool KeyBindings::Bind(std::string_view action, std::string_view key) {
    if (!FindAction(action) || !IsBindableKey(key)) return false;
    Table t = Stored();
    // The swap below keeps keys unique only if they were unique beforehand.
    if (!OneKeyPerAction(t)) t = DefaultTable();
    size_t self = 0;
    for (size_t i = 0; i < t.size(); ++i)
        if (action == kActions[i].key) self = i;
    // From the defaults, Bind("a", "d") first moves action "d" to key "a", then puts action "a" on
    // "d". The old key must be handed over before t[self] is overwritten.
    for (size_t i = 0; i < t.size(); ++i)
        if (i != self && t[i] == key) t[i] = t[self];
    t[self] = std::string(key);
    Store(t);
    Apply(t);
    return true;
}

void KeyBindings::ResetToDefaults() {
    const Table t = DefaultTable();
    Store(t);
    Apply(t);
}

}  // namespace game

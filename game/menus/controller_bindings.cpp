/*
 * Keeps the button-to-key bindings in preferences and hands them to the input layer. Work is done
 * on a Table indexed like kButtons: the defaults with the usable stored values laid over them.
 * Changes go through Store and then Apply, and both treat a default key as no entry at all. No
 * table is held between calls, so ButtonsFor and Bind read the preferences afresh.
 */
#include "game/menus/controller_bindings.h"

#include <cctype>
#include <vector>

#include "game/controls/key_bindings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace {

using Table = std::array<std::string, ControllerBindings::kButtons.size()>;

std::string DefaultKey(std::string_view button) {
    for (const hy::Input::ControllerButtonKey& d : hy::Input::kDefaultControllerLayout)
        if (button == d.button) return d.key;
    return "";
}

Table DefaultTable() {
    Table t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = DefaultKey(ControllerBindings::kButtons[i].name);
    return t;
}

// An unusable value leaves the default in place and sets `dropped`, which is never cleared here,
// so the caller must start it at false. HasKey decides whether a value exists, because a stored ""
// is valid and means the button presses nothing.
Table Stored(bool* dropped = nullptr) {
    Table t = DefaultTable();
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string key = ControllerBindings::PrefKey(ControllerBindings::kButtons[i].name);
        if (!hy::Prefs::HasKey(key)) continue;
        const std::string value = hy::Prefs::GetString(key, "?");
        if (ControllerBindings::IsBindableKey(value)) t[i] = value;
        else if (dropped) *dropped = true;
    }
    return t;
}

// Keys equal to the default are deleted, not written. HasKey is tested before comparing, since a
// missing entry reads as "" and a button newly set to "" would otherwise look stored already.
void Store(const Table& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string key = ControllerBindings::PrefKey(ControllerBindings::kButtons[i].name);
        if (t[i] == DefaultKey(ControllerBindings::kButtons[i].name)) {
            if (hy::Prefs::HasKey(key)) hy::Prefs::DeleteKey(key);
        } else if (!hy::Prefs::HasKey(key) || hy::Prefs::GetString(key, "") != t[i]) {
            hy::Prefs::SetString(key, t[i]);
        }
    }
}

void Apply(const Table& t) {
    // Needed because the loop passes on just the non-default buttons; one that went back to its
    // default would otherwise keep its earlier binding.
    hy::Input::ClearControllerBindings();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] != DefaultKey(ControllerBindings::kButtons[i].name))
            hy::Input::SetControllerBinding(ControllerBindings::kButtons[i].name, t[i]);
}

int IndexOf(std::string_view button) {
    for (size_t i = 0; i < ControllerBindings::kButtons.size(); ++i)
        if (button == ControllerBindings::kButtons[i].name) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::string ControllerBindings::PrefKey(std::string_view button) {
    std::string key = "PadBinding";
    key += button;
    // Index 10 is the first letter after the ten of "PadBinding"; the size test covers an empty
    // name.
    if (key.size() > 10) key[10] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[10])));
    return key;
}

bool ControllerBindings::IsBindableKey(std::string_view key) {
    if (key.empty() || key == "escape") return true;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') return true;
    for (const KeyBindings::Action& a : KeyBindings::kActions)
        if (key == a.key) return true;
    return false;
}

std::string ControllerBindings::ButtonsFor(std::string_view key) {
    const Table t = Stored();
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != key) continue;
        if (!out.empty()) out += " / ";
        out += kButtons[i].label;
    }
    return out;
}

std::string ControllerBindings::FixedLine() {
    auto on = [](std::string_view key) {
        const std::string b = ButtonsFor(key);
        return b.empty() ? std::string("-") : b;
    };
    return "Sticks: drive, arms   " + on("1") + ", " + on("2") + ", " + on("3") + ", " + on("4") +
           ": vehicles 1\u20134   " + on("escape") + ": pause";
}

void ControllerBindings::LoadAndApply() {
    bool dropped = false;
    Table t = Stored(&dropped);
    if (dropped) {
        hy::Log::Warn(hy::Prefs::Path() + ": controller bindings that cannot be used were reset");
        Store(t);
    }
    Apply(t);
}

bool ControllerBindings::Bind(std::string_view key, std::string_view button) {
    const int self = IndexOf(button);
    // An empty key is refused here although IsBindableKey accepts it, so Bind cannot directly
    // clear a button.
    if (self < 0 || key.empty() || !IsBindableKey(key)) return false;
    Table t = Stored();
    // With X on "1" and Y on "2", binding "1" to Y gives X the old "2" and then Y the "1".
    const std::string old = t[static_cast<size_t>(self)];
    for (size_t i = 0; i < t.size(); ++i)
        if (static_cast<int>(i) != self && t[i] == key) t[i] = old;
    t[static_cast<size_t>(self)] = std::string(key);
    Store(t);
    Apply(t);
    return true;
}

void ControllerBindings::ResetToDefaults() {
    const Table t = DefaultTable();
    Store(t);
    Apply(t);
}

}  // namespace game

/*
 * Keeps the key and pointer state that game code polls. Each frame BeginFrame clears the previous
 * edges, then Apply feeds in events one at a time, and the getters read the result. Key bindings
 * translate names only on reading, so the held keys are stored under their physical names.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <functional>

namespace hy {

std::string_view Input::Bound(std::string_view name) {
    // Looks up one step only: with "a" bound to "d" and "d" to "f", reading "a" gives "d". The
    // view may point into bindings_, so it must not be kept across a binding change.
    for (const auto& [from, to] : bindings_)
        if (from == name) return to;
    return name;
}

void Input::SetKeyBinding(std::string_view name, std::string_view physical) {
    std::erase_if(bindings_, [&](const auto& b) { return b.first == name; });
    if (name != physical) bindings_.emplace_back(name, physical);
}

void Input::SetControllerBinding(std::string_view button, std::string_view key) {
    std::erase_if(controllerBindings_, [&](const auto& b) { return b.first == button; });
    // An empty key is stored as well; ControllerKey then finds it and returns "" before reaching
    // the default layout.
    controllerBindings_.emplace_back(button, key);
}

std::string Input::ControllerKey(std::string_view button) {
    for (const auto& [from, to] : controllerBindings_)
        if (from == button) return to;
    for (const ControllerButtonKey& d : kDefaultControllerLayout)
        if (button == d.button) return d.key;
    return "";
}

bool Input::GetKey(std::string_view name) {
    name = Bound(name);
    return std::find(held_.begin(), held_.end(), name) != held_.end();
}

bool Input::GetKeyDown(std::string_view name) {
    name = Bound(name);
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), name) != downThisFrame_.end();
}

void Input::BeginFrame() {
    downThisFrame_.clear();
    frameEvents_.clear();
    primaryDown_ = false;
}

void Input::SetKey(std::string_view name, bool down) {
    auto it = std::find(held_.begin(), held_.end(), name);
    // A repeated down of a held key makes no new edge. A key that goes down and up within one
    // frame is no longer held, yet GetKeyDown still reports it.
    if (down && it == held_.end()) {
        held_.emplace_back(name);
        downThisFrame_.emplace_back(name);
    } else if (!down && it != held_.end()) {
        held_.erase(it);
    }
}

void Input::Apply(const InputEvent& e) {
    frameEvents_.push_back(e);
    // Press/Release act as a finger on a button; they use ids far above real fingers.
    auto pointerDown = [](int id) {
        if (std::find(pointersDown_.begin(), pointersDown_.end(), id) == pointersDown_.end()) {
            pointersDown_.push_back(id);
            primaryDown_ = true;
        }
    };
    auto pointerUp = [](int id) {
        auto it = std::find(pointersDown_.begin(), pointersDown_.end(), id);
        if (it != pointersDown_.end()) pointersDown_.erase(it);
    };
    switch (e.kind) {
        case InputEvent::Kind::KeyDown: SetKey(e.name, true); break;
        case InputEvent::Kind::KeyUp: SetKey(e.name, false); break;
        case InputEvent::Kind::PointerDown: pointerDown(e.pointer); break;
        case InputEvent::Kind::PointerUp: pointerUp(e.pointer); break;
        case InputEvent::Kind::Press:
            // Hashing the name gives an id from 1000000 to 1999999, and Release computes the same
            // id to lift the same finger.
            pointerDown(static_cast<int>(1000000 + std::hash<std::string>{}(e.name) % 1000000));
            break;
        case InputEvent::Kind::Release:
            pointerUp(static_cast<int>(1000000 + std::hash<std::string>{}(e.name) % 1000000));
            break;
        default: break;
    }
    touchCount_ = static_cast<int>(pointersDown_.size());
}

void Input::Reset() {
    // Bindings and the touch platform flag survive a reset.
    held_.clear();
    downThisFrame_.clear();
    pointersDown_.clear();
    frameEvents_.clear();
    touchCount_ = 0;
    primaryDown_ = false;
}

}  // namespace hy

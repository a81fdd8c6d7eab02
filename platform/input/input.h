// Input state by key name, per-frame input events, and the platform kind.
//
// Key names are lower case: "a".."z", "0".."9", "space", "up", "down", "left",
// "right", "escape", "return", "backspace", "tab", "f11". The SDL layer maps physical
// keys (scancodes) to these names, so "a", "d", "w", "s" stay in place on any layout.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/types.h"

namespace hy {

/// One input event of a frame. Replays store these, one a line.
struct InputEvent {
    enum class Kind {
        KeyDown,      // name: key name
        KeyUp,
        PointerDown,  // pointer: finger id (0 = mouse), position: reference canvas units
        PointerUp,
        PointerMove,
        Press,        // name: UI button object name; acts like a finger on that button
        Release,
        Text,         // name: typed UTF-8 text (for the focused input field)
        Back,         // the device back button (Esc, a controller's back button)
        PadButton,    // name: a controller button went down, by SDL's name ("a", "dpleft");
                      // what it does comes with it as a key event (controller bindings)
        Quit,
    };
    Kind kind = Kind::KeyDown;
    std::string name;
    int pointer = 0;
    Vec2 position{};
};

class Input {
public:
    /// Whether the named key is held.
    static bool GetKey(std::string_view name);
    /// Whether the named key went down in this frame.
    static bool GetKeyDown(std::string_view name);
    /// Number of fingers (or the mouse button, or held Press events) now down.
    static int TouchCount() { return touchCount_; }
    /// Whether the primary mouse button (or a finger) went down in this frame.
    static bool PrimaryPointerWentDown() { return primaryDown_; }
    /// A touch platform reads the on-screen buttons; otherwise the keyboard.
    static bool IsTouchPlatform() { return touchPlatform_; }
    static void SetTouchPlatform(bool touch) { touchPlatform_ = touch; }

    /// Key bindings (the options menu): from now on GetKey and GetKeyDown of `name`
    /// read the key `physical` instead. Binding a name to itself removes its binding.
    static void SetKeyBinding(std::string_view name, std::string_view physical);
    /// Every name reads its own key again.
    static void ClearKeyBindings() { bindings_.clear(); }
    /// The physical key that a read of `name` looks at: its binding, else `name` itself.
    /// Other sources that stand for a key (a controller) press this one.
    static std::string_view PhysicalKey(std::string_view name) { return Bound(name); }

    /// Controller buttons, by SDL's names ("a", "b", "x", "y", "back", "start",
    /// "leftshoulder", "rightshoulder", "leftstick", "rightstick", "dpup", "dpdown",
    /// "dpleft", "dpright"): the key name each one holds. A button without a binding
    /// holds its key in kDefaultControllerLayout; one bound to "" holds nothing.
    static void SetControllerBinding(std::string_view button, std::string_view key);
    /// Every button back on the default layout.
    static void ClearControllerBindings() { controllerBindings_.clear(); }
    /// The key name that `button` holds now ("" for none).
    static std::string ControllerKey(std::string_view button);
    struct ControllerButtonKey {
        const char* button;
        const char* key;
    };
    /// The default layout: the d-pad drives ("a"/"d") and works the arm ("w"/"s"), A
    /// grabs, B is the handbrake, X, Y and the shoulders choose vehicles 1 to 4, Start
    /// pauses. The left stick drives and works the arm, the right stick the second arm
    /// and the tool (the arrow keys); sticks are not rebound.
    static constexpr ControllerButtonKey kDefaultControllerLayout[] = {
        {"dpleft", "a"}, {"dpright", "d"}, {"dpup", "w"}, {"dpdown", "s"},
        {"a", "space"}, {"b", "h"}, {"x", "1"}, {"y", "2"},
        {"leftshoulder", "3"}, {"rightshoulder", "4"}, {"start", "escape"},
    };

    // Engine side ----------------------------------------------------------
    /// Clears the per-frame edges (GetKeyDown, PrimaryPointerWentDown).
    static void BeginFrame();
    /// Applies one event to the key and pointer state (UI dispatch is separate).
    static void Apply(const InputEvent& e);
    static void SetKey(std::string_view name, bool down);
    /// All keys up, no pointers (tests, scene reloads keep the state otherwise).
    static void Reset();
    /// This frame's events, in order (the UI reads them for pointer dispatch).
    static const std::vector<InputEvent>& FrameEvents() { return frameEvents_; }

private:
    // The key that a read of `name` looks at.
    static std::string_view Bound(std::string_view name);
    static inline std::vector<std::pair<std::string, std::string>> bindings_;
    static inline std::vector<std::pair<std::string, std::string>> controllerBindings_;
    static inline std::vector<std::string> held_;
    static inline std::vector<std::string> downThisFrame_;
    static inline std::vector<int> pointersDown_;
    static inline std::vector<InputEvent> frameEvents_;
    static inline int touchCount_ = 0;
    static inline bool primaryDown_ = false;
    static inline bool touchPlatform_ = false;
};

}  // namespace hy

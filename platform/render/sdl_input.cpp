/*
 * Translate turns SDL events into the engine's InputEvents, appending them to the caller's list in
 * the order they happen. Keys, controller buttons and sticks all go through Hold, which counts the
 * sources holding each key name in `holders_`, so that a name held twice goes down and up once.
 * Mouse and finger positions go through ToCanvas, with one pointer id per finger kept in
 * `fingers_`. ReleaseAll ends whatever is held and forgets it, so that a real release arriving
 * later sends nothing more.
 */
#include "platform/render/sdl_input.h"

#include "platform/ui/ui.h"

namespace hy {
namespace {

// Source ids for Hold: scancodes below 1000, controller controls above.
constexpr int kControllerBase = 1000;
// Each controller gets a block of 256 ids, with buttons from 0 and axis directions from 128.
// Controller 2 with control 131 gives 1000 + 512 + 131 = 1643. The removal code relies on these
// blocks not overlapping.
int ControllerSource(SDL_JoystickID id, int control) { return kControllerBase + static_cast<int>(id) * 256 + control; }
constexpr int kAxisControl = 128;  // controls 128+: axis directions

// The stick is held past this, and let go below the lower value.
constexpr int kStickOn = 16000;
// Between the two values the earlier state stands: at 12000 a held direction stays held, and one
// that is not held stays up.
constexpr int kStickOff = 11000;

InputEvent Key(InputEvent::Kind kind, const std::string& name) {
    InputEvent e;
    e.kind = kind;
    e.name = name;
    return e;
}

InputEvent Pointer(InputEvent::Kind kind, int id, Vec2 p) {
    InputEvent e;
    e.kind = kind;
    e.pointer = id;
    e.position = p;
    return e;
}

// The key a controller button holds now: its binding, read through the key bindings so
// that it presses whatever key the game reads for that action.
std::string ButtonKey(Uint8 button) {
    // SDL returns null for a button it has no name for; the empty key name then makes Hold do
    // nothing.
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    if (!name) return "";
    const std::string key = Input::ControllerKey(name);
    return key.empty() ? key : std::string(Input::PhysicalKey(key));
}

}  // namespace

SdlInput::~SdlInput() {
    for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
}

const char* SdlInput::KeyName(SDL_Scancode sc) {
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return letters[sc - SDL_SCANCODE_A];
    // SDL orders the digit scancodes 1 to 9 and then 0, so "0" is the last entry. The keypad gives
    // the same names under other scancodes, so Hold counts the two 5 keys as separate sources.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return digits[sc - SDL_SCANCODE_1];
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return fkeys[sc - SDL_SCANCODE_F1];
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) return digits[sc - SDL_SCANCODE_KP_1];
    switch (sc) {
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_UP: return "up";
        case SDL_SCANCODE_DOWN: return "down";
        case SDL_SCANCODE_LEFT: return "left";
        case SDL_SCANCODE_RIGHT: return "right";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return "return";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        case SDL_SCANCODE_TAB: return "tab";
        default: return "";
    }
}

// Sends KeyDown only when the first source arrives and KeyUp only when the last one leaves. With
// the A key (source 4) and the left stick of controller 0 (source 1128) both on "a", pressing both
// sends one KeyDown, and letting go of the key sends nothing until the stick returns too.
// Releasing a source that was not recorded sends nothing.
void SdlInput::Hold(const std::string& name, int source, bool down, std::vector<InputEvent>& out) {
    if (name.empty()) return;
    std::set<int>& h = holders_[name];
    if (down) {
        if (h.empty()) out.push_back(Key(InputEvent::Kind::KeyDown, name));
        h.insert(source);
    } else if (h.erase(source) && h.empty()) {
        out.push_back(Key(InputEvent::Kind::KeyUp, name));
    }
}

// Treats the two directions of an axis as two separate sources, and updates both on each event so
// that a stick thrown straight across releases the side it left. Axes not listed, such as the
// triggers, are ignored.
void SdlInput::Axis(SDL_JoystickID id, int axis, int value, std::vector<InputEvent>& out) {
    const char* neg = nullptr;
    const char* pos = nullptr;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: neg = "a"; pos = "d"; break;
        case SDL_CONTROLLER_AXIS_LEFTY: neg = "w"; pos = "s"; break;  // stick up is negative
        case SDL_CONTROLLER_AXIS_RIGHTX: neg = "left"; pos = "right"; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: neg = "up"; pos = "down"; break;
        default: return;
    }
    neg = Input::PhysicalKey(neg).data();
    pos = Input::PhysicalKey(pos).data();
    const int negSource = ControllerSource(id, kAxisControl + axis * 2);
    const int posSource = negSource + 1;
    // Uses find rather than the index operator, so that asking does not add an entry.
    auto held = [&](const char* name, int source) {
        auto it = holders_.find(name);
        return it != holders_.end() && it->second.count(source) > 0;
    };
    // Hysteresis, so a stick resting near the threshold does not chatter.
    const bool negOn = held(neg, negSource) ? value < -kStickOff : value < -kStickOn;
    const bool posOn = held(pos, posSource) ? value > kStickOff : value > kStickOn;
    Hold(neg, negSource, negOn, out);
    Hold(pos, posSource, posOn, out);
}

// Turns pixels measured down from the top into canvas units measured up from the bottom. With a
// 720 pixel high target and a scale of 2, (100, 120) becomes (50, 300).
Vec2 SdlInput::ToCanvas(float px, float py, int pixelH) const {
    const float s = Canvas::PointerScale();
    return {px / s, (static_cast<float>(pixelH) - py) / s};
}

void SdlInput::Translate(const SDL_Event& e, int pixelW, int pixelH, int windowW, int windowH,
                         std::vector<InputEvent>& out) {
    // Mouse events count in window points, which on a high-density display are larger than pixels:
    // 2560 pixels over 1280 points gives 2, so x = 100 becomes 200. A window size of zero falls
    // back to 1 instead of dividing by it.
    const float mx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    const float my = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
    switch (e.type) {
        case SDL_QUIT: {
            InputEvent q;
            q.kind = InputEvent::Kind::Quit;
            out.push_back(q);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Hold would ignore a repeat anyway, but the F11 and Esc steps below would fire again
            // while the key is held.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Scancode sc = e.key.keysym.scancode;
            if (down && sc == SDL_SCANCODE_F11) toggleFullscreen_ = true;
            Hold(KeyName(sc), static_cast<int>(sc), down, out);
            if (down && sc == SDL_SCANCODE_ESCAPE) {
                InputEvent b;
                b.kind = InputEvent::Kind::Back;
                out.push_back(b);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent t;
            t.kind = InputEvent::Kind::Text;
            t.name = e.text.text;
            out.push_back(t);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a press while already down and a release while already up, such as the real
            // release that follows ReleaseAll.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            out.push_back(Pointer(down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, 0,
                                  ToCanvas(static_cast<float>(e.button.x) * mx, static_cast<float>(e.button.y) * my, pixelH)));
            break;
        }
        case SDL_MOUSEMOTION:
            // The pointer moves only while the left button is held; there are no hover events.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back(Pointer(InputEvent::Kind::PointerMove, 0,
                                  ToCanvas(static_cast<float>(e.motion.x) * mx, static_cast<float>(e.motion.y) * my, pixelH)));
            break;
        case SDL_FINGERDOWN: {
            // Finds the lowest free id, from 1 because 0 is the mouse. The map is ordered by
            // finger, not by id, so the scan starts over after each hit: with ids 2 and 1 in map
            // order, the first pass ends at 2, the second at 3, and the third finds 3 free.
            int id = 1;
            for (bool taken = true; taken;) {
                taken = false;
                for (auto& [f, used] : fingers_)
                    if (used == id) {
                        taken = true;
                        ++id;
                    }
            }
            fingers_[e.tfinger.fingerId] = id;
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size and need no point ratio.
            out.push_back(Pointer(InputEvent::Kind::PointerDown, id,
                                  ToCanvas(e.tfinger.x * static_cast<float>(pixelW), e.tfinger.y * static_cast<float>(pixelH), pixelH)));
            break;
        }
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger that ReleaseAll has already lifted is unknown here, and stays silent until
            // it touches again.
            if (it == fingers_.end()) break;
            const bool up = e.type == SDL_FINGERUP;
            out.push_back(Pointer(up ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove, it->second,
                                  ToCanvas(e.tfinger.x * static_cast<float>(pixelW), e.tfinger.y * static_cast<float>(pixelH), pixelH)));
            if (up) fingers_.erase(it);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which)) {
                // In this event `which` is a device index, while the other controller events carry
                // the instance id, so the map is keyed by the latter.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
                // Opening a device that is already open adds a reference to the same handle;
                // closing it once gives that reference back.
                if (controllers_.count(id)) SDL_GameControllerClose(gc);
                else controllers_[id] = gc;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it == controllers_.end()) break;
            // Let go of whatever this controller held.
            const int lo = ControllerSource(it->first, 0), hi = ControllerSource(it->first, 255);
            for (auto& [name, sources] : holders_) {
                // Hold erases from the set being walked, so this controller's sources are copied
                // out first. The name already exists in `holders_`, so Hold adds no entry during
                // the loop.
                std::vector<int> mine;
                for (int s : sources)
                    if (s >= lo && s <= hi) mine.push_back(s);
                for (int s : mine) Hold(name, s, false, out);
            }
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const Uint8 b = e.cbutton.button;
            if (down) {
                // Which button it was, for screens that rebind them.
                if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b))) {
                    InputEvent pad;
                    pad.kind = InputEvent::Kind::PadButton;
                    pad.name = name;
                    out.push_back(pad);
                }
            }
            // The source is the button, not the key, so two buttons bound to one key hold it
            // independently.
            Hold(ButtonKey(b), ControllerSource(e.cbutton.which, b), down, out);
            if (down && (b == SDL_CONTROLLER_BUTTON_BACK || b == SDL_CONTROLLER_BUTTON_START)) {
                InputEvent back;
                back.kind = InputEvent::Kind::Back;
                out.push_back(back);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: Axis(e.caxis.which, e.caxis.axis, e.caxis.value, out); break;
        default: break;
    }
}

void SdlInput::ReleaseAll(std::vector<InputEvent>& out) {
    for (auto& [name, sources] : holders_) {
        if (!sources.empty()) out.push_back(Key(InputEvent::Kind::KeyUp, name));
        sources.clear();
    }
    // Pointers released here go up at a default position, not at the place they were last seen.
    if (mouseDown_) out.push_back(Pointer(InputEvent::Kind::PointerUp, 0, {}));
    mouseDown_ = false;
    for (auto& [f, id] : fingers_) out.push_back(Pointer(InputEvent::Kind::PointerUp, id, {}));
    fingers_.clear();
}

// Reading clears the flag, so several presses between two calls count as one toggle.
bool SdlInput::TakeFullscreenToggle() {
    const bool t = toggleFullscreen_;
    toggleFullscreen_ = false;
    return t;
}

}  // namespace hy

// SDL events to engine input: key names by scancode, several sources per key, sticks,
// pointers in canvas units. Translation needs no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/sdl_input.h"
#include "platform/ui/ui.h"

namespace {

using hy::InputEvent;

// The keycode field stays zero, so a translation that gives the right name must have read the
// scancode.
SDL_Event Key(bool down, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// `value` is narrowed to 16 bits, so callers keep it within -32768 to 32767. The instance id 4
// matches the one in Pad, so sticks and buttons look like one controller.
SDL_Event Axis(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 4;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event Pad(bool down, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 4;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

/// "+name" for KeyDown, "-name" for KeyUp, "back", "quit", "down0@x,y" for pointers.
std::vector<std::string> Names(const std::vector<InputEvent>& events) {
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        // The casts cut the fraction off, so a position of 639.9 would print as 639. Expected
        // strings therefore hold whole canvas units only.
        const std::string at = std::to_string(e.pointer) + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                               std::to_string(static_cast<int>(e.position.y));
        switch (e.kind) {
            case InputEvent::Kind::KeyDown: out.push_back("+" + e.name); break;
            case InputEvent::Kind::KeyUp: out.push_back("-" + e.name); break;
            case InputEvent::Kind::Back: out.push_back("back"); break;
            case InputEvent::Kind::Quit: out.push_back("quit"); break;
            case InputEvent::Kind::PointerDown: out.push_back("down" + at); break;
            case InputEvent::Kind::PointerUp: out.push_back("up" + at); break;
            case InputEvent::Kind::PointerMove: out.push_back("move" + at); break;
            case InputEvent::Kind::Text: out.push_back("text:" + e.name); break;
            case InputEvent::Kind::PadButton: out.push_back("pad:" + e.name); break;
            // A kind without a spelling still leaves a mark, so an unexpected event fails the
            // comparison instead of vanishing from it.
            default: out.push_back("?"); break;
        }
    }
    return out;
}

// gtest builds a new fixture for each test, so held keys never leak between tests. Within one test
// `input` lives on from Feed to Feed.
struct SdlInputTest : ::testing::Test {
    hy::SdlInput input;
    std::vector<InputEvent> out;
    // The screen size is static state on Canvas. It is set before and after each test because the
    // pointer test changes it.
    void SetUp() override { hy::Canvas::SetScreenSize(1280, 720); }
    void TearDown() override { hy::Canvas::SetScreenSize(1280, 720); }
    // Clears the collected events but not the state of `input`, so the result names only what this
    // batch caused while held keys carry over. `pw` and `ph` are drawable pixels, `ww` and `wh`
    // window points.
    std::vector<std::string> Feed(std::vector<SDL_Event> events, int pw = 1280, int ph = 720, int ww = 1280, int wh = 720) {
        out.clear();
        for (const SDL_Event& e : events) input.Translate(e, pw, ph, ww, wh, out);
        return Names(out);
    }
};

TEST_F(SdlInputTest, KeysArriveByPhysicalPosition) {
    EXPECT_STREQ(hy::SdlInput::KeyName(SDL_SCANCODE_W), "w");
    EXPECT_STREQ(hy::SdlInput::KeyName(SDL_SCANCODE_0), "0");
    EXPECT_STREQ(hy::SdlInput::KeyName(SDL_SCANCODE_KP_4), "4");
    EXPECT_STREQ(hy::SdlInput::KeyName(SDL_SCANCODE_KP_ENTER), "return");
    EXPECT_STREQ(hy::SdlInput::KeyName(SDL_SCANCODE_F11), "f11");
    // EXPECT_STREQ tells null from "", so a key without a name must give an empty string, not a
    // null pointer.
    EXPECT_STREQ(hy::SdlInput::KeyName(SDL_SCANCODE_LSHIFT), "");
    // Repeats are not new presses; Esc is also the back button; F11 asks for full screen.
    EXPECT_EQ(Feed({Key(true, SDL_SCANCODE_D), Key(true, SDL_SCANCODE_D, true), Key(false, SDL_SCANCODE_D),
                    Key(true, SDL_SCANCODE_ESCAPE), Key(false, SDL_SCANCODE_ESCAPE)}),
              (std::vector<std::string>{"+d", "-d", "+escape", "back", "-escape"}));
    EXPECT_FALSE(input.TakeFullscreenToggle());
    Feed({Key(true, SDL_SCANCODE_F11), Key(false, SDL_SCANCODE_F11)});
    EXPECT_TRUE(input.TakeFullscreenToggle());
    // Taking the request also clears it, so one press of F11 gives one toggle.
    EXPECT_FALSE(input.TakeFullscreenToggle());
}

// The order of the Feed calls matters: each starts with the keys and stick positions the one
// before left behind.
TEST_F(SdlInputTest, AKeyHeldFromTwoSourcesGoesUpWhenBothLetGo) {
    // The keyboard's "a" and the left stick both hold "a"; the stick and the d-pad share
    // "w" in the same way.
    EXPECT_EQ(Feed({Key(true, SDL_SCANCODE_A), Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), Key(false, SDL_SCANCODE_A)}),
              (std::vector<std::string>{"+a"}));
    EXPECT_EQ(Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, -12000)}), (std::vector<std::string>{}))
        << "held until the stick comes back past the release point";
    // The stick held "a" from -30000 and still does at -12000; -5000 lets go, and -14000 is too
    // weak to press again. The gap between the two points keeps a stick resting near one of them
    // from flickering.
    EXPECT_EQ(Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, -5000)}), (std::vector<std::string>{"-a"}));
    EXPECT_EQ(Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, -14000)}), (std::vector<std::string>{}))
        << "not pressed again until past the press point";
    // Swinging from -14000 to 32000 gives no "-a", since "a" was already up. Negative Y is up on
    // SDL sticks, hence "w" from -20000.
    EXPECT_EQ(Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, 32000), Axis(SDL_CONTROLLER_AXIS_LEFTY, -20000),
                    Axis(SDL_CONTROLLER_AXIS_RIGHTY, 20000)}),
              (std::vector<std::string>{"+d", "+w", "+down"}));
    // A button reports its pad name first and then its key. The d-pad adds no "+w" because the
    // left stick already holds "w", and letting go of A gives "-space" with no pad event.
    EXPECT_EQ(Feed({Pad(true, SDL_CONTROLLER_BUTTON_A), Pad(true, SDL_CONTROLLER_BUTTON_DPAD_UP),
                    Pad(true, SDL_CONTROLLER_BUTTON_B), Pad(false, SDL_CONTROLLER_BUTTON_A),
                    Pad(true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Pad(true, SDL_CONTROLLER_BUTTON_BACK)}),
              (std::vector<std::string>{"pad:a", "+space", "pad:dpup", "pad:b", "+h", "-space", "pad:leftshoulder", "+3",
                                        "pad:back", "back"}));
    // Losing focus lets go of everything still held.
    out.clear();
    input.ReleaseAll(out);
    std::vector<std::string> released = Names(out);
    // Sorted so that the test doesn't depend on the order of release. "w" has two sources here but
    // goes up once, and "space" is missing because it was let go earlier.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"-3", "-d", "-down", "-h", "-w"}));
}

TEST_F(SdlInputTest, PointersArriveInCanvasUnits) {
    // A high-density window: 1280x720 points drawn with 2560x1440 pixels.
    hy::Canvas::SetScreenSize(2560, 1440);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 20;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 320;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_Event copied = down;  // SDL's mouse copy of a touch
    // The finger events already report the touch, so counting this copy too would turn one touch
    // into two pointers.
    copied.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    // The first move is dropped because no button is down yet, and the last because the button is
    // up again. Canvas y grows upwards: 20 points from the top becomes 720 - 20 = 700.
    EXPECT_EQ(Feed({move, copied, right, down, move, up, move}, 2560, 1440, 1280, 720),
              (std::vector<std::string>{"down0@100,700", "move0@300,400", "up0@100,700"}));

    // Fingers take the lowest free id from 1; positions are fractions of the window.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // Finger 501 takes id 1 and 502 takes id 2; lifting 501 frees 1 for 503. Finger 999 never went
    // down, so its lift gives nothing. A height of 0.25 from the top becomes 0.75 * 720 = 540.
    EXPECT_EQ(Feed({finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 502, 0.0f, 1.0f),
                    finger(SDL_FINGERUP, 501, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 503, 1.0f, 0.0f),
                    finger(SDL_FINGERUP, 999, 0.0f, 0.0f)},
                   2560, 1440, 1280, 720),
              (std::vector<std::string>{"down1@640,540", "down2@0,0", "up1@640,540", "down1@1280,720"}));
}

TEST_F(SdlInputTest, WindowClosingQuits) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "4");
    // Typed text comes through as its own event and presses no key, so there is no "+4" here.
    EXPECT_EQ(Feed({t, q}), (std::vector<std::string>{"text:4", "quit"}));
}

}  // namespace

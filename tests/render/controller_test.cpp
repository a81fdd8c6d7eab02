// A game controller, played through SDL's virtual joystick: SDL's own controller events
// for the sticks, the d-pad and the buttons, translated by the input layer, play a real
// level (the excavator test level: an excavator, a truck and the flipped excavator).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hud/touch_manager.h"
#include "game/level/lap_time_manager.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sdl_input.h"
#include "platform/ui/ui.h"
#include "tests/soak/game_harness.h"

namespace {

namespace fs = std::filesystem;
// Plays a level headless in fixed steps of 1/30 s and checks what the game does with controller
// input. The fixture attaches a virtual SDL pad, then gives the app an event source that polls it.
// A test changes a button or axis, runs frames so that the change travels from SDL through the
// input layer into the game, and reads the result from scene objects or hy::Input. Prefs and input
// bindings are static state, so the fixture and the tests put them back.
constexpr float kDt = 1.0f / 30.0f;

/// A virtual controller with every button and axis of SDL's game controller layout.
class VirtualPad {
public:
    bool Attach(std::string& error) {
        // Without this hint SDL ignores joystick input while the program's windows lack the
        // keyboard focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Taking both counts from SDL's enums makes each button and axis constant a valid raw
        // index, which Button and Axis rely on.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Haulyard test pad";
        const int index = SDL_JoystickAttachVirtualEx(&d);
        // Opening is tried just when attaching gave a valid index. On failure joystick_ stays
        // null, and the destructor then skips the close and detach.
        if (index < 0 || !(joystick_ = SDL_JoystickOpen(index))) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }
    // The instance id is read before the close, because the handle is invalid afterwards.
    // Detaching takes a device index, which can shift as devices come and go, so the loop looks
    // the index up by id.
    ~VirtualPad() {
        if (joystick_) {
            const int id = SDL_JoystickInstanceID(joystick_);
            SDL_JoystickClose(joystick_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    // The value must fit a signed 16-bit number, -32768 to 32767. As with Button, SDL reports the
    // change at its next joystick update, which Poll makes.
    void Axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value)); }
    /// SDL's events since the last call, translated as the window's input layer does.
    std::vector<hy::InputEvent> Poll() {
        std::vector<hy::InputEvent> out;
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.Translate(e, 1280, 720, 1280, 720, out);
        return out;
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    hy::SdlInput input_;
};

struct ControllerTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(hy::harness::InitGame(std::string(HAULYARD_SOURCE_DIR) + "/data", error)) << error;
        // The process id keeps test processes that run at the same time from sharing a file, and
        // removing a leftover makes the prefs start empty.
        prefs_ = fs::temp_directory_path() / ("haulyard-controller-" + std::to_string(::getpid()) + ".json");
        fs::remove(prefs_);
        hy::Prefs::Open(prefs_.string());
        hy::harness::ResetGlobals();
        // A skip returns from SetUp at once, so app_ stays null. TearDown still runs and has to
        // cope with that.
        if (!pad_.Attach(error)) GTEST_SKIP() << "no virtual controller: " << error;
        app_ = std::make_unique<hy::App>();
        ASSERT_TRUE(app_->EnterScene("TestExcavatorGrab", error)) << error;
        // The lambda keeps a pointer to the fixture, so pad_ must outlive the app. TearDown resets
        // app_ first, and the member order gives the same result.
        app_->SetEventSource([this](int64_t, std::vector<hy::InputEvent>& out) {
            for (const hy::InputEvent& e : pad_.Poll()) out.push_back(e);
        });
        Frames(2);
        // The level's info dialog takes the first press; close it as a player would.
        if (hy::GameObject* close = hy::FindObject("BtnDlgInfoCloseOneRow"))
            if (auto* b = close->GetComponent<hy::Button>(); b && close->activeInHierarchy()) b->onPress.Invoke();
        Frames(2);
    }
    // Prefs is pointed at another path before the test's own file is removed, so the open prefs no
    // longer refer to a deleted file.
    void TearDown() override {
        app_.reset();
        hy::Prefs::Open((fs::temp_directory_path() / "haulyard-controller-unused.json").string());
        fs::remove(prefs_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->RunFrame(kDt);
    }
    game::LapTimeManagerScript& Ltm() {
        return *hy::FindObject("LapTimeManager")->GetComponent<game::LapTimeManagerScript>();
    }
    // The cast is to a reference, so a touch manager of another type throws std::bad_cast instead
    // of giving null.
    game::TouchManagerScript& Tm() { return dynamic_cast<game::TouchManagerScript&>(*Ltm().TouchManager); }
    hy::GameObject* Current() { return Ltm().CurrentlyActiveAndInputEnabledCar.Get(); }
    /// An object by its path from a root object ("excavator/Body").
    static hy::GameObject* Path(const std::string& path) {
        // For "excavator/Body" the slash is at 9: the root is "excavator" and the child path
        // "Body". A name without a slash returns the root itself, and a missing root returns null.
        const size_t slash = path.find('/');
        hy::GameObject* root = hy::FindObject(path.substr(0, slash));
        return root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
    }
    static float BodyX(const char* path) { return Path(path)->transform().Position().x; }

    VirtualPad pad_;
    std::unique_ptr<hy::App> app_;
    fs::path prefs_;
};

TEST_F(ControllerTest, ButtonsAndSticksPlayTheLevel) {
    // Each row: what the player does with the pad, for how many frames, and what the
    // level shows for it afterwards.
    struct Row {
        const char* input;
        std::function<void(VirtualPad&, bool)> hold;  // true: press or push, false: let go
        int frames;
        // Called while the input is still held, with the value that measure gave before the press.
        std::function<bool(ControllerTest&, float before)> effect;
        std::function<float(ControllerTest&)> measure;
    };
    auto x = [](const char* path) { return [path](ControllerTest&) { return BodyX(path); }; };
    auto none = [](ControllerTest&) { return 0.0f; };
    auto button = [](SDL_GameControllerButton b) { return [b](VirtualPad& p, bool on) { p.Button(b, on); }; };
    // Letting go puts the axis back to 0, its centre.
    auto axis = [](SDL_GameControllerAxis a, int v) { return [a, v](VirtualPad& p, bool on) { p.Axis(a, on ? v : 0); }; };
    // The rows share one running level, so their order matters: Y selects the truck before the
    // d-pad drives it, and the pause comes last, after the rows that need moving vehicles. Forty
    // frames are about 1.3 s of game time.
    const Row rows[] = {
        {"d-pad right drives the excavator right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 40,
         [](ControllerTest&, float before) { return BodyX("excavator/Body") > before + 0.3f; }, x("excavator/Body")},
        {"left stick left drives it back", axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), 40,
         [](ControllerTest&, float before) { return BodyX("excavator/Body") < before - 0.3f; }, x("excavator/Body")},
        {"A holds the grab key", button(SDL_CONTROLLER_BUTTON_A), 1,
         [](ControllerTest&, float) { return hy::Input::GetKey("space"); }, none},
        {"B holds the handbrake key", button(SDL_CONTROLLER_BUTTON_B), 1,
         [](ControllerTest&, float) { return hy::Input::GetKey("h"); }, none},
        {"Y chooses the second vehicle", button(SDL_CONTROLLER_BUTTON_Y), 2,
         [](ControllerTest& t, float) { return t.Current() == hy::FindObject("truck"); }, none},
        {"d-pad left drives the truck left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 40,
         [](ControllerTest&, float before) { return BodyX("truck/Body") < before - 0.3f; }, x("truck/Body")},
        {"left shoulder chooses the third vehicle", button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 2,
         [](ControllerTest& t, float) { return t.Current() == hy::FindObject("excavatorFlipped"); }, none},
        {"X chooses the first vehicle", button(SDL_CONTROLLER_BUTTON_X), 2,
         [](ControllerTest& t, float) { return t.Current() == hy::FindObject("excavator"); }, none},
        {"Start pauses", button(SDL_CONTROLLER_BUTTON_START), 2,
         [](ControllerTest& t, float) { return t.Tm().Paused; }, none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.input);
        const float before = r.measure(*this);
        r.hold(pad_, true);
        Frames(r.frames);
        EXPECT_TRUE(r.effect(*this, before));
        r.hold(pad_, false);
        Frames(3);
    }
}

TEST_F(ControllerTest, TheArmFollowsTheDpadAndARebindMovesIt) {
    // Up on the d-pad works the excavator's first arm ("w"); rebound to the second arm's
    // key ("up"), the same button works the second arm instead.
    auto angle = [](const char* path) { return Path(path)->transform().Rotation(); };
    auto holdUp = [this](int frames) {
        pad_.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        Frames(frames);
        pad_.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
        // These frames let the release reach the game before the test reads angles or changes the
        // binding.
        Frames(2);
    };
    float arm1 = angle("excavator/Arm1"), arm2 = angle("excavator/Arm2");
    holdUp(20);
    EXPECT_GT(std::abs(angle("excavator/Arm1") - arm1), 1.0f);

    hy::Input::SetControllerBinding("dpup", "up");
    // The first hold has already moved the arm, so the starting angles are taken again.
    arm1 = angle("excavator/Arm1");
    arm2 = angle("excavator/Arm2");
    holdUp(20);
    // Comparing the difference of the angles cancels a turn both arms share: if they went from 10
    // and 30 to 15 and 35, the difference would stay 20 and the check would fail.
    EXPECT_GT(std::abs((angle("excavator/Arm2") - angle("excavator/Arm1")) - (arm2 - arm1)), 1.0f)
        << "the second arm turned against the first";
    // Bindings are static, so a rebind left in place would reach later tests in this process.
    hy::Input::ClearControllerBindings();
}

}  // namespace

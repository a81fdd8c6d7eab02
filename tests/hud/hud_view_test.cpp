// What the player sees of the HUD: every button clear of everything drawn over it and
// pressable, in every layout and with any task banner or pause up; the keys written on
// the buttons; the controlled vehicle's car button marked.
#include <algorithm>
#include <vector>

#include "game/controls/key_bindings.h"
#include "game/hud/vehicle_hud.h"
#include "platform/app/replay.h"
#include "platform/ui/ui_system.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

class HudViewTest : public LevelFixture {
protected:
    // The key written on a button, as the HUD shows it (arrows as arrows).
    std::string Label(const std::string& button) {
        hy::GameObject* key = Find(button + "Key");
        hy::Text* text = key ? key->GetComponent<hy::Text>() : nullptr;
        return text && text->enabled() && key->activeInHierarchy() ? text->text : "(none)";
    }
};

bool Overlap(const hy::UiRect& a, const hy::UiRect& b) {
    constexpr float kTouching = 0.5f;  // boxes that only touch do not hide each other
    return a.x + kTouching < b.x + b.w && b.x + kTouching < a.x + a.w && a.y + kTouching < b.y + b.h &&
           b.y + kTouching < a.y + a.h;
}

bool IsUnder(const hy::GameObject* child, const hy::GameObject* ancestor) {
    for (const hy::GameObject* p = child; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

bool Draws(const hy::GameObject& go) {
    for (const auto& c : go.components())
        if ((dynamic_cast<hy::Image*>(c.get()) || dynamic_cast<hy::Text*>(c.get())) && c->enabled()) return true;
    return false;
}

// The destroy button's arrows point at it while the task text asks for it: they must
// show beside the banner, like the buttons.
bool MustBeClear(const hy::GameObject& go) {
    return go.GetComponent<hy::Button>() || go.name() == "DestroyArrow" || go.name() == "DestroyArrow2";
}

// Every shown button is inside the canvas, nothing drawn after it covers any of it, and
// (with `click`) a click on its middle presses it.
void ExpectButtonsClear(hy::App& app, const std::string& state, bool click = true) {
    SCOPED_TRACE(state);
    hy::Scene& scene = *app.scene();
    std::vector<hy::GameObject*> drawn;
    hy::ui::ForEachVisible(scene, [&drawn](hy::GameObject& go, hy::Canvas&) { drawn.push_back(&go); });
    int buttons = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!MustBeClear(*drawn[i])) continue;
        hy::Button* b = drawn[i]->GetComponent<hy::Button>();
        if (b && !b->enabled()) continue;
        ++buttons;
        const hy::UiRect r = hy::UiRect::Of(drawn[i]);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720) << drawn[i]->name() << " off screen";
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (IsUnder(drawn[j], drawn[i]) || !Draws(*drawn[j])) continue;
            EXPECT_FALSE(Overlap(r, hy::UiRect::Of(drawn[j]))) << drawn[j]->name() << " covers " << drawn[i]->name();
        }
        if (!click || !b) continue;
        const hy::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
        hy::ui::DispatchInput(scene, {{hy::InputEvent::Kind::PointerDown, "", 0, middle}});
        // (A banner's close button is gone at once: the click closed it.)
        EXPECT_TRUE(b->IsPressed() || !drawn[i]->activeInHierarchy())
            << drawn[i]->name() << " does not take a click on its middle";
        hy::ui::DispatchInput(scene, {{hy::InputEvent::Kind::PointerUp, "", 0, middle}});
    }
    EXPECT_GT(buttons, 0);
}

TEST_F(HudViewTest, EveryButtonIsClearAndPressableInEveryLayoutWithAnyBannerUp) {
    // Two levels of four vehicles cover the eight layouts, one of two the red button's
    // first place; world 3 level 12 shows the handbrake button for the truck and the
    // excavator with grab.
    const std::vector<std::vector<int>> levels = {{11, 0, 1, 10}, {3, 26, 4, 5}, {12, 8}};
    const char* const banners[] = {"", "DlgLevelInfoOneRow", "DlgLevelInfoTwoRow", "DlgLevelInfoThreeRow",
                                   "DlgLevelInfoFourRow"};
    for (const auto& ids : levels) {
        std::string objects, cars;
        for (size_t i = 0; i < ids.size(); ++i) {
            const std::string name = "car" + std::to_string(i);
            objects += (i ? ", " : "") + TestVehicle(name, ids[i], 10.0f * static_cast<float>(i));
            cars += (i ? ", \"" : "\"") + name + "\"";
        }
        Start({.world = 3, .level = 12, .objects = objects, .cars = cars, .current = "car0"});
        TouchManagerScript& tm = Tm();
        for (int id : ids) {
            tm.ActivateAllActiveCarButtons();
            tm.BtnVehiclePressed(id);
            for (bool paused : {false, true}) {
                for (const char* banner : banners) {
                    tm.DeactivateLevelInfoDialogs();
                    if (*banner) Find(banner)->SetActive(true);
                    // The red button and its arrow, as a level that offers it shows them: the
                    // button stands beside the car buttons, the arrow of its place under it.
                    Find("BtnDestroy")->SetActive(true);
                    Find(ids.size() <= 2 ? "DestroyArrow" : "DestroyArrow2")->SetActive(true);
                    if (Get<hy::Image>("ImgPaused")) Get<hy::Image>("ImgPaused")->SetEnabled(paused);
                    // Presses reach the buttons but change nothing here.
                    tm.DeactivateAllActiveCarButtons();
                    tm.DeactivateAllVehicleControlButtons();
                    tm.DeactivateAllGameLogicButtons();
                    ExpectButtonsClear(*app_, "vehicle " + std::to_string(id) + (paused ? " paused " : " ") + banner);
                    tm.ActivateAllVehicleControlButtons();
                    tm.ActivateAllGameLogicButtons();
                }
            }
        }
    }
}

TEST_F(HudViewTest, EveryTaskTextFitsABanner) {
    Start({});
    for (int world = 1; world <= 9; ++world)
        for (int level = 1; level <= 12; ++level) {
            const std::string text = TouchManagerScript::TaskText(world, level);
            if (text.empty()) continue;
            const int lines = Tm().CalculateNumberOfLines(text);
            EXPECT_TRUE(lines >= 1 && lines <= 4) << world << "-" << level << ": " << text << " (" << lines << ")";
        }
}

TEST_F(HudViewTest, GoalAndFailDialogButtonsAreClear) {
    for (bool goal : {true, false}) {
        Start({.objects = TestVehicle("crane", 3) + ", " + TestVehicle("drone", 26, 10), .cars = R"("crane", "drone")",
               .current = "crane"});
        Tm().BtnVehiclePressed(goal ? 3 : 26);
        goal ? Tm().LoadGoalDlg() : Tm().LoadFailDlg();
        // (A click would leave the level: only the layout is checked.)
        ExpectButtonsClear(*app_, goal ? "goal" : "fail", false);
    }
}

TEST_F(HudViewTest, ButtonsShowTheirKeysOnTheKeyboardOnly) {
    const std::string objects = TestVehicle("truck", 11) + ", " + TestVehicle("drone", 26, 10) + ", " +
                                TestVehicle("tractor", 10, 20);
    Start({.world = 3, .level = 12, .objects = objects, .cars = R"("truck", "drone", "tractor")", .current = "truck"});
    EXPECT_EQ(Label("BtnLeft"), "A");
    EXPECT_EQ(Label("BtnRight"), "D");
    EXPECT_EQ(Label("BtnHandbrake"), "H");
    EXPECT_EQ(Label("BtnPaused"), "Esc");
    EXPECT_EQ(Label("BtnTruck"), "1");
    EXPECT_EQ(Label("BtnDrone"), "2");
    EXPECT_EQ(Label("BtnTractor"), "3");

    Tm().BtnVehiclePressed(26);  // the drone flies on the arrows and grabs on w/s
    EXPECT_EQ(Label("BtnLeft"), "\u2190");
    EXPECT_EQ(Label("BtnRightPanelUp"), "\u2191");
    EXPECT_EQ(Label("BtnLeftPanelDown"), "S");
    EXPECT_EQ(Label("BtnGrabItem"), "Space");

    // A key moved in the options is the key shown.
    ASSERT_TRUE(KeyBindings::Bind("w", "j"));
    Tm().BtnVehiclePressed(10);
    EXPECT_EQ(Label("BtnRightPanelUp2"), "J");
    EXPECT_EQ(Label("BtnRightPanelUp"), "\u2191");
    KeyBindings::ResetToDefaults();

    hy::Input::SetTouchPlatform(true);
    Tm().BtnVehiclePressed(11);
    for (const char* b : {"BtnLeft", "BtnRight", "BtnPaused", "BtnTruck", "BtnHandbrake"})
        EXPECT_EQ(Label(b), "(none)") << b;
}

TEST_F(HudViewTest, TheControlledVehiclesButtonIsMarked) {
    const std::string objects = TestVehicle("truck", 11) + ", " + TestVehicle("van", 12, 10) + ", " +
                                TestVehicle("crane", 3, 20);
    Start({.objects = objects, .cars = R"("truck", "van", "crane")", .current = "truck"});
    auto marked = [this] {
        std::vector<std::string> names;
        for (const char* b : {"BtnTruck", "BtnVan", "BtnCrane", "BtnDrone"})
            if (Shown(std::string(b) + "Mark")) names.push_back(b);
        return names;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"BtnTruck"});
    Tm().BtnVehiclePressed(3);
    EXPECT_EQ(marked(), std::vector<std::string>{"BtnCrane"});
    // The destroy button takes the crane away; the truck drives again and is marked.
    Tm().BtnDestroyPressed();
    EXPECT_EQ(marked(), std::vector<std::string>{"BtnTruck"});
    EXPECT_EQ(Label("BtnVan"), "2");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Positions and rotations of every body of the scene: two runs agree on them exactly
// only when they drove the same parts the same way.
std::vector<float> Bodies(hy::Scene& scene) {
    std::vector<float> out;
    for (hy::GameObject* go : scene.objects())
        if (auto* rb = go->GetComponent<hy::Rigidbody>()) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
            out.push_back(rb->rotation());
        }
    return out;
}

// Every vehicle prefab, with its catalogue Id.
const std::pair<const char*, int> kVehiclePrefabs[] = {
    {"BigTruck", 0}, {"Bulldozer", 1}, {"Caterpillar", 2}, {"CraneWithHook", 3}, {"ExcavatorWithGrab", 4},
    {"ExcavatorWithHook", 5}, {"ExcavatorWithTelescope", 6}, {"ExcavatorWithWreckingBall", 7}, {"Forklift", 8},
    {"LongTruck", 9}, {"Tractor", 10}, {"Truck", 11}, {"Van", 12}, {"BigTruckFlipped", 13},
    {"BulldozerFlipped", 14}, {"CaterpillarFlipped", 15}, {"CraneWithHookFlipped", 16},
    {"ExcavatorWithGrabFlipped", 17}, {"ExcavatorWithHookFlipped", 18}, {"ExcavatorWithTelescopeFlipped", 19},
    {"ExcavatorWithWreckingBallFlipped", 20}, {"ForkliftFlipped", 21}, {"LongTruckFlipped", 22},
    {"TractorFlipped", 23}, {"TruckFlipped", 24}, {"VanFlipped", 25}, {"Drone", 26},
};
const char* const kPadNames[kHudImgCircle] = {
    "BtnLeft",        "BtnRight",          "BtnCircleDown",      "BtnCircleLeft",   "BtnCircleRight",
    "BtnCircleUp",    "BtnGrabItem",       "BtnLeftPanelDown",   "BtnLeftPanelUp",  "BtnRightPanelDown",
    "BtnRightPanelDown2", "BtnRightPanelUp", "BtnRightPanelUp2"};

class PadKeyTest : public LevelFixture {
protected:
    // The vehicle on flat ground, `down` (a key or a pad) held for 12 frames from its third.
    std::vector<float> Run(const std::string& prefab, const hy::InputEvent& down, const hy::InputEvent& up) {
        const std::string objects =
            R"({"prefab": ")" + prefab + R"(", "name": "car", "position": [0, 0.5]},
               {"name": "ground", "position": [0, -1], "components": [{"type": "Rigidbody", "bodyType": "static"},
                 {"type": "BoxCollider", "size": [200, 2]}]})";
        Build({.objects = objects, .cars = R"("car")", .current = "car"});
        const int64_t start = hy::Time::frameCount;
        app_->SetEventSource([down, up, start](int64_t frame, std::vector<hy::InputEvent>& out) {
            if (frame == start + 3 && !down.name.empty()) out.push_back(down);
            if (frame == start + 15 && !up.name.empty()) out.push_back(up);
        });
        Frames(20);
        return Bodies(*app_->scene());
    }
};

TEST_F(PadKeyTest, TheKeyShownOnEachPadDoesWhatThePadDoes) {
    using K = hy::InputEvent::Kind;
    for (const auto& [prefab, id] : kVehiclePrefabs) {
        const VehicleHud* hud = VehicleHudOf(id);
        ASSERT_TRUE(hud);
        const auto& shown = LayoutElements(hud->layout);
        const std::vector<float> idle = Run(prefab, {}, {});
        bool somethingMoved = false;
        for (int e = 0; e < kHudImgCircle; ++e) {
            // The grab button's Space is its own shortcut: the same press either way.
            if (!shown[static_cast<size_t>(e)] || e == kHudBtnGrabItem) continue;
            SCOPED_TRACE(std::string(prefab) + " " + kPadNames[e]);
            const char* key = PadKey(id, static_cast<HudElement>(e));
            ASSERT_TRUE(key);
            const std::vector<float> byPad = Run(prefab, {K::Press, kPadNames[e]}, {K::Release, kPadNames[e]});
            const std::vector<float> byKey = Run(prefab, {K::KeyDown, key}, {K::KeyUp, key});
            if (e == kHudBtnLeft || e == kHudBtnRight) {
                // A drive key held against the motion brakes harder than the pad: the
                // same direction is what counts.
                ASSERT_EQ(byKey.size(), idle.size());
                ASSERT_EQ(byPad.size(), idle.size());
                float keyDx = 0, padDx = 0;
                for (size_t i = 0; i < idle.size(); i += 3) {
                    keyDx += byKey[i] - idle[i];
                    padDx += byPad[i] - idle[i];
                }
                EXPECT_GT(keyDx * padDx, 0.0f) << "key " << key << " moves " << keyDx << ", the pad " << padDx;
            } else {
                EXPECT_EQ(byKey, byPad) << "key " << key;
            }
            somethingMoved = somethingMoved || byPad != idle;
        }
        EXPECT_TRUE(somethingMoved) << prefab;
    }
}

using MouseDriveTest = LevelFixture;

TEST_F(MouseDriveTest, AClickHeldOnTheDrivePadMovesTheTruckInLevelOneOne) {
    // Keyboard mode: the mouse is pointer 0 of the recorded clicks.
    ASSERT_FALSE(hy::Input::IsTouchPlatform());
    hy::Replay replay;
    std::string error;
    ASSERT_TRUE(hy::Replay::ReadFile(HAULYARD_SOURCE_DIR "/tests/hud/fixtures/1-1-mouse-drive.replay", replay, error))
        << error;
    for (bool withClicks : {true, false}) {
        SCOPED_TRACE(withClicks ? "clicks" : "no input");
        app_ = std::make_unique<hy::App>();
        ASSERT_TRUE(app_->EnterScene(replay.scene, error)) << error;
        app_->SetEventSource([&replay, withClicks](int64_t frame, std::vector<hy::InputEvent>& out) {
            if (withClicks) replay.EventsFor(frame, out);
        });
        Frames(2);
        hy::GameObject* truck = Find("truck");
        const hy::Rigidbody* body = truck && truck->FindChild("Body") ? truck->FindChild("Body")->GetComponent<hy::Rigidbody>() : nullptr;
        ASSERT_TRUE(body);
        const float start = body->position().x;
        Frames(90);
        if (withClicks)
            EXPECT_GT(body->position().x - start, 1.0f) << "the truck stands";
        else
            EXPECT_NEAR(body->position().x, start, 0.05f);
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The vehicles' reading of one control, opened for the test.
struct ControlReader : BaseCarScript {
    using BaseCarScript::ReadControl;
};

// On the keyboard the mouse on a pad and the key are one control: either holds it, and
// letting go of one leaves it held by the other. On a touch platform only the pad counts.
TEST(PadAndKeyTest, OnTheKeyboardEitherHoldsTheControl) {
    struct Case {
        bool touch, pad, key, held;
    };
    const Case cases[] = {
        {false, true, false, true}, {false, false, true, true}, {false, true, true, true},
        {false, false, false, false}, {true, true, false, true}, {true, false, true, false},
    };
    for (const Case& c : cases) {
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(c.touch);
        hy::Input::SetKey("w", c.key);
        EXPECT_EQ(ControlReader::ReadControl(c.pad, "w"), c.held)
            << (c.touch ? "touch" : "keyboard") << " pad " << c.pad << " key " << c.key;
    }
    hy::Input::Reset();
    hy::Input::SetTouchPlatform(false);
}

}  // namespace
}  // namespace game::testing

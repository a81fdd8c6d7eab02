// What the player sees of the HUD: every button clear of everything drawn over it and
// pressable, in every layout and with any task banner or pause up; the keys written on
// the buttons; the controlled vehicle's car button marked.
#include <algorithm>
#include <vector>

#include "game/hud/vehicle_hud.h"
#include "game/menus/key_bindings.h"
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

// Every shown button is inside the canvas, nothing drawn after it covers any of it, and
// (with `click`) a click on its middle presses it.
void ExpectButtonsClear(hy::App& app, const std::string& state, bool click = true) {
    SCOPED_TRACE(state);
    hy::Scene& scene = *app.scene();
    std::vector<hy::GameObject*> drawn;
    hy::ui::ForEachVisible(scene, [&drawn](hy::GameObject& go, hy::Canvas&) { drawn.push_back(&go); });
    int buttons = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        hy::Button* b = drawn[i]->GetComponent<hy::Button>();
        if (!b || !b->enabled()) continue;
        ++buttons;
        const hy::UiRect r = hy::UiRect::Of(drawn[i]);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720) << drawn[i]->name() << " off screen";
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (IsUnder(drawn[j], drawn[i]) || !Draws(*drawn[j])) continue;
            EXPECT_FALSE(Overlap(r, hy::UiRect::Of(drawn[j]))) << drawn[j]->name() << " covers " << drawn[i]->name();
        }
        if (!click) continue;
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
    // Two levels of four vehicles cover the eight layouts; world 3 level 12 shows the
    // handbrake button for the truck and the excavator with grab.
    const std::vector<std::vector<int>> levels = {{11, 0, 1, 10}, {3, 26, 4, 5}};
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

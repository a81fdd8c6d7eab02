// Control buttons: flags, press counters, group switches, car buttons and the destroy button.
#include <functional>

#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using ControlsTest = LevelFixture;

// Each control button of the level base, pressed and released through its bound handlers.
struct ControlCase {
    // Name of the scene object that carries the hy::Button.
    const char* button;
    // Pointer to member, so one loop can read a different flag for each row through tm.*flag.
    bool TouchManagerScript::*flag;
};
const ControlCase kControls[] = {
    {"BtnLeft", &TouchManagerScript::BtnLeftTouched},
    {"BtnRight", &TouchManagerScript::BtnRightTouched},
    {"BtnCircleUp", &TouchManagerScript::BtnCircleUpTouched},
    {"BtnCircleDown", &TouchManagerScript::BtnCircleDownTouched},
    {"BtnCircleLeft", &TouchManagerScript::BtnCircleLeftTouched},
    {"BtnCircleRight", &TouchManagerScript::BtnCircleRightTouched},
    {"BtnLeftPanelUp", &TouchManagerScript::BtnLeftPanelUpTouched},
    {"BtnLeftPanelDown", &TouchManagerScript::BtnLeftPanelDownTouched},
    {"BtnRightPanelUp", &TouchManagerScript::BtnRightPanelUpTouched},
    {"BtnRightPanelDown", &TouchManagerScript::BtnRightPanelDownTouched},
    {"BtnRightPanelUp2", &TouchManagerScript::BtnRightPanelUp2Touched},
    {"BtnRightPanelDown2", &TouchManagerScript::BtnRightPanelDown2Touched},
    {"BtnGrabItem", &TouchManagerScript::BtnGrabItemTouched},
    {"BtnHandbrake", &TouchManagerScript::BtnHandbrakeTouched},
};

// Each row goes through press, ignored release, accepted release and ignored press. The order
// matters: a refused release shows only while the flag is true, and a refused press only while it
// is false.
TEST_F(ControlsTest, EachButtonHoldsItsFlagUnlessControlsAreDisabled) {
    Start({});
    TouchManagerScript& tm = Tm();
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.button);
        hy::Button* b = Get<hy::Button>(c.button);
        // An assertion rather than an expectation, because the lines below dereference the button.
        ASSERT_TRUE(b && b->onPress.IsBound() && b->onRelease.IsBound());
        b->onPress.Invoke();
        EXPECT_TRUE(tm.*c.flag);
        tm.DeactivateAllVehicleControlButtons();
        b->onRelease.Invoke();  // ignored: the flag stays until a release after enabling
        EXPECT_TRUE(tm.*c.flag);
        tm.ActivateAllVehicleControlButtons();
        b->onRelease.Invoke();
        EXPECT_FALSE(tm.*c.flag);
        tm.DeactivateAllVehicleControlButtons();
        b->onPress.Invoke();
        EXPECT_FALSE(tm.*c.flag);
        // All rows share one manager, so controls must be enabled again before the next button is
        // tried.
        tm.ActivateAllVehicleControlButtons();
    }
    // These two flags have no row in the table; no other button's handler may have set them.
    EXPECT_FALSE(tm.BtnLeftPanelLeftTouched || tm.BtnLeftPanelRightTouched);
}

TEST_F(ControlsTest, EveryAcceptedPressCountsOnce) {
    Start({});
    TouchManagerScript& tm = Tm();
    for (int i = 0; i < 3; ++i) tm.BtnGrabItemPressed();  // no release between: still counts
    tm.BtnHandbrakePressed();
    // A release adds nothing to the counter: press, release, press makes 2.
    tm.BtnHandbrakeReleased();
    tm.BtnHandbrakePressed();
    EXPECT_EQ(tm.TouchIdGrabItem, 3);
    EXPECT_EQ(tm.TouchIdHandbrake, 2);
    tm.DeactivateAllVehicleControlButtons();
    tm.BtnGrabItemPressed();
    tm.BtnHandbrakePressed();
    // Refused presses leave both counters where they were, at 3 and 2.
    EXPECT_EQ(tm.TouchIdGrabItem, 3);
    EXPECT_EQ(tm.TouchIdHandbrake, 2);
}

TEST_F(ControlsTest, KeyboardShortcutsPressTheShownButtons) {
    // The crane shows the grab button; Space holds it like a finger.
    Start({.objects = TestVehicle("crane", 3), .cars = R"("crane")", .current = "crane"});
    std::vector<hy::InputEvent> next;
    // Hands over the queued events and empties the queue, so each event is delivered once and
    // later frames see no new input.
    app_->SetEventSource([&next](int64_t, std::vector<hy::InputEvent>& out) {
        out.insert(out.end(), next.begin(), next.end());
        next.clear();
    });
    next = {{hy::InputEvent::Kind::KeyDown, "space"}};
    Frames(1);
    EXPECT_TRUE(Tm().BtnGrabItemTouched);
    EXPECT_EQ(Tm().TouchIdGrabItem, 1);
    // The key stays down with no new event. The counter must still be 1 afterwards, since holding
    // is not pressing again.
    Frames(3);
    next = {{hy::InputEvent::Kind::KeyUp, "space"}};
    Frames(1);
    EXPECT_FALSE(Tm().BtnGrabItemTouched);
    EXPECT_EQ(Tm().TouchIdGrabItem, 1);
    // "1" presses the car button in the first slot.
    next = {{hy::InputEvent::Kind::KeyDown, "1"}};
    Frames(1);
    EXPECT_TRUE(Get<hy::Button>("BtnCrane")->IsPressed());
}

TEST_F(ControlsTest, CarButtonsSwitchVehiclesUnlessDisabled) {
    Start({.objects = TestVehicle("truck", 11) + "," + TestVehicle("van", 25, 10),
           .cars = R"("truck", "van")",
           .current = "truck"});
    TouchManagerScript& tm = Tm();
    // With car buttons off, the same press that switches vehicles further down must change
    // nothing.
    tm.DeactivateAllActiveCarButtons();
    Get<hy::Button>("BtnVanFlipped")->onPress.Invoke();
    EXPECT_TRUE(Car("truck").InputEnabled);
    EXPECT_FALSE(Car("van").InputEnabled);
    tm.ActivateAllActiveCarButtons();
    Get<hy::Button>("BtnVanFlipped")->onPress.Invoke();
    EXPECT_FALSE(Car("truck").InputEnabled);
    EXPECT_TRUE(Car("van").InputEnabled);
    // The manager's current car has to move together with the input flags, or the two would
    // disagree about which vehicle is driven.
    EXPECT_EQ(Ltm().CurrentlyActiveAndInputEnabledCar.Get(), Find("van"));
}

TEST_F(ControlsTest, DestroyButtonSitsBesideTheCarButtons) {
    const int ids[] = {11, 25, 0, 12};
    // Builds a fresh level for each count from one to four, with the vehicles 10 units apart and
    // the first one current.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        std::string objects, cars;
        for (int i = 0; i < n; ++i) {
            const std::string name = "v" + std::to_string(i);
            // The separator goes before every entry but the first; two vehicles give "v0", "v1" in
            // the car list.
            objects += (i ? "," : "") + TestVehicle(name, ids[i], 10.0f * i);
            cars += (i ? ", \"" : "\"") + name + "\"";
        }
        Start({.objects = objects, .cars = cars, .current = "v0"});
        // One or two vehicles leave the button at x 232; a third moves it to 372, and a fourth
        // keeps it there.
        EXPECT_EQ(Get<hy::RectTransform>("BtnDestroy")->anchoredPosition.x, n >= 3 ? 372.0f : 232.0f);
    }
}

TEST_F(ControlsTest, DestroyingTheCurrentVehicleHandsOverToTheFirstRemaining) {
    // The current vehicle is the middle one, so handing over to the first in the list differs from
    // handing over to the next, which would be big.
    Start({.objects = TestVehicle("truck", 11) + "," + TestVehicle("van", 25, 10) + "," + TestVehicle("big", 0, 20),
           .cars = R"("truck", "van", "big")",
           .current = "van"});
    TouchManagerScript& tm = Tm();
    Find("BtnDestroy")->SetActive(true);  // levels that offer it show it
    // The arrow is put up first, so finding it hidden later shows that the press took it down.
    tm.ShowDestroyBtnArrowAnim(true);
    tm.BtnDestroyPressed();
    LapTimeManagerScript& ltm = Ltm();
    // The vehicle is switched off but can still be found by name.
    EXPECT_FALSE(Find("van")->activeSelf());
    EXPECT_FALSE(Shown("BtnVanFlipped"));
    // The lists of objects, scripts and buttons must shrink together, so that they keep the same
    // length.
    ASSERT_EQ(ltm.ListOfActiveCarGameObjects.size(), 2u);
    EXPECT_EQ(ltm.ListOfActiveCarScripts.size(), 2u);
    EXPECT_EQ(ltm.ListOfActiveCarBtnGameObjects.size(), 2u);
    EXPECT_EQ(ltm.CurrentlyActiveAndInputEnabledCar.Get(), Find("truck"));
    EXPECT_TRUE(Car("truck").InputEnabled);
    // The big truck moves up from third to second place, so its button takes the second slot, at y
    // -115.
    EXPECT_EQ(Get<hy::RectTransform>("BtnBigTruck")->anchoredPosition, hy::Vec2(80, -115));
    // Two vehicles are left, so the button returns from 372 to the x used for one or two.
    EXPECT_EQ(Get<hy::RectTransform>("BtnDestroy")->anchoredPosition.x, 232.0f);
    EXPECT_TRUE(Shown("BtnDestroy"));
    EXPECT_FALSE(Shown("DestroyArrow"));

    // The first of the two is current now; destroying it leaves the big truck alone.
    tm.BtnDestroyPressed();
    EXPECT_EQ(ltm.CurrentlyActiveAndInputEnabledCar.Get(), Find("big"));
    EXPECT_TRUE(Car("big").InputEnabled);
    // As the only vehicle left it takes the first slot, at y -40.
    EXPECT_EQ(Get<hy::RectTransform>("BtnBigTruck")->anchoredPosition, hy::Vec2(80, -40));
    // The last vehicle can't be destroyed this way: the button hides once one remains.
    EXPECT_FALSE(Shown("BtnDestroy"));
}

TEST_F(ControlsTest, DestroyIsIgnoredWhileCarButtonsAreDisabled) {
    Start({.objects = TestVehicle("truck", 11) + "," + TestVehicle("van", 25, 10),
           .cars = R"("truck", "van")",
           .current = "truck"});
    // The destroy button obeys the switch for car buttons. Two vehicles are present, so the count
    // would drop to 1 if the press got through.
    Tm().DeactivateAllActiveCarButtons();
    Tm().BtnDestroyPressed();
    EXPECT_EQ(Ltm().ListOfActiveCarGameObjects.size(), 2u);
    EXPECT_TRUE(Find("truck")->activeSelf());
}

}  // namespace
}  // namespace game::testing

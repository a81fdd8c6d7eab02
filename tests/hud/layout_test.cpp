// Per-vehicle layout, grab face, handbrake button and camera preset, by Id and level.
#include <map>
#include <set>

#include "game/hud/vehicle_hud.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using LayoutTest = LevelFixture;

// The element names shown by each layout, written out as the HUD table reads.
const std::map<std::string, std::set<std::string>> kLayouts = {
    {"Drive", {"BtnLeft", "BtnRight"}},
    {"Drive+R", {"BtnLeft", "BtnRight", "BtnRightPanelUp", "BtnRightPanelDown"}},
    {"Drive+L+R",
     {"BtnLeft", "BtnRight", "BtnLeftPanelUp", "BtnLeftPanelDown", "BtnRightPanelUp", "BtnRightPanelDown"}},
    {"Drive+R+R2",
     {"BtnLeft", "BtnRight", "BtnRightPanelUp", "BtnRightPanelDown", "BtnRightPanelUp2", "BtnRightPanelDown2"}},
    {"Grab+R", {"BtnLeft", "BtnRight", "BtnGrabItem", "BtnRightPanelUp", "BtnRightPanelDown"}},
    {"Grab+L+R",
     {"BtnLeft", "BtnRight", "BtnGrabItem", "BtnLeftPanelUp", "BtnLeftPanelDown", "BtnRightPanelUp",
      "BtnRightPanelDown"}},
    {"Pad+L",
     {"BtnLeft", "BtnRight", "BtnCircleUp", "BtnCircleDown", "BtnCircleLeft", "BtnCircleRight", "ImgCircle",
      "BtnLeftPanelUp", "BtnLeftPanelDown"}},
    {"Pad+Grab+L",
     {"BtnLeft", "BtnRight", "BtnCircleUp", "BtnCircleDown", "BtnCircleLeft", "BtnCircleRight", "ImgCircle",
      "BtnGrabItem", "BtnLeftPanelUp", "BtnLeftPanelDown"}},
};
// The test walks this list, not the sets in kLayouts, so a name that stands in a layout but is
// missing here would go unchecked. A new HUD element must be added in both places.
const char* const kElements[] = {"BtnLeft",          "BtnRight",          "BtnCircleDown",    "BtnCircleLeft",
                                 "BtnCircleRight",   "BtnCircleUp",       "BtnGrabItem",      "BtnLeftPanelDown",
                                 "BtnLeftPanelUp",   "BtnRightPanelDown", "BtnRightPanelDown2", "BtnRightPanelUp",
                                 "BtnRightPanelUp2", "ImgCircle"};

// One row per Id, with one level that shows something particular for it.
struct IdCase {
    int id;
    // A key of kLayouts; the lookup uses at(), which throws on a name that is not in the map.
    const char* layout;
    // True where the press must put the closed-grab picture on the grab button. This is separate
    // from the layout: Id 26 shows BtnGrabItem, yet its face is left alone.
    bool grabFace;
    int world, level;
    // Depends on the level as well as the Id: Id 0 has the button in 4-8 but not in 1-1.
    bool handbrake;
    // In the order OrthographicSize, DistanceX, DistanceY. The values are multiples of 0.5, which
    // floats hold exactly, so they can be compared with ==.
    CameraPreset preset;
};
// An Id is repeated where the level changes its result. Id 3, for example, is framed {9.5, 2, -7}
// in 8-11 and {11, 2, -6} in 2-2.
const IdCase kIds[] = {
    {0, "Drive+R", false, 4, 8, true, {9.5f, 2, 0}},
    {0, "Drive+R", false, 1, 1, false, {9.5f, 2, 2}},
    {1, "Drive+L+R", false, 1, 1, false, {9.5f, 3, 2}},
    {2, "Drive+L+R", false, 5, 10, false, {8.5f, 5, 2}},
    {3, "Grab+R", true, 8, 11, false, {9.5f, 2, -7}},
    {3, "Grab+R", true, 2, 2, false, {11, 2, -6}},
    {4, "Pad+L", false, 5, 4, true, {12, 5, -5}},
    {5, "Pad+Grab+L", true, 4, 9, false, {10.5f, 10, -0.5f}},
    {6, "Pad+Grab+L", true, 3, 7, true, {11, 8, 1}},
    {7, "Pad+L", false, 1, 1, false, {10, 7, 3}},
    {8, "Drive+R", false, 6, 9, false, {9, 4, -1}},
    {9, "Drive", false, 5, 7, true, {9.5f, 2, 2}},
    {10, "Drive+R+R2", false, 6, 9, false, {9, 7, 3}},
    {11, "Drive", false, 4, 5, true, {9.5f, 3, 2}},
    {11, "Drive", false, 3, 12, true, {10, 2, 0}},
    {12, "Drive", false, 3, 2, false, {10, 2, 0}},
    {13, "Drive+R", false, 5, 4, true, {9.5f, -2, 2}},
    {14, "Drive+L+R", false, 9, 8, false, {9, -3, -3}},
    {15, "Drive+L+R", false, 6, 8, false, {9, 0, 3}},
    {16, "Grab+R", true, 1, 11, false, {10, -2, -6}},
    {16, "Grab+R", true, 2, 8, false, {10, -2, -6}},
    {16, "Grab+R", true, 3, 10, false, {10, -2, -6}},
    {16, "Grab+R", true, 1, 1, false, {11, -2, -6}},
    {17, "Pad+L", false, 3, 9, true, {10, -8, 0}},
    {18, "Pad+Grab+L", true, 1, 1, false, {11, -5, 2}},
    {19, "Pad+Grab+L", true, 4, 6, true, {9.5f, -8, 0}},
    {20, "Pad+L", false, 6, 7, false, {10.5f, -10, 0}},
    {21, "Drive+R", false, 4, 7, true, {9, -4, 1}},
    {22, "Drive", false, 5, 5, true, {9.5f, -2, 2}},
    {23, "Drive+R+R2", false, 8, 11, false, {9.5f, -5, 3.5f}},
    {24, "Drive", false, 9, 8, false, {9, 2, 2}},
    {25, "Drive", false, 1, 1, false, {9.5f, -2, 2}},
    {26, "Grab+L+R", false, 7, 2, false, {9.5f, -2, -1}},
};

TEST_F(LayoutTest, EachVehicleGetsItsButtonsFacesAndFraming) {
    for (const IdCase& c : kIds) {
        SCOPED_TRACE("Id " + std::to_string(c.id) + " in world " + std::to_string(c.world) + " level " +
                     std::to_string(c.level));
        // The level starts on "other", so pressing the button of "v" is a real switch. The two
        // need different Ids, because a press picks a vehicle by Id: "other" is 11, or 12 when "v"
        // itself is 11.
        Start({.world = c.world,
               .level = c.level,
               .objects = TestVehicle("v", c.id) + "," + TestVehicle("other", c.id == 11 ? 12 : 11, 10),
               .cars = R"("other", "v")",
               .current = "other"});
        // Faces set to something else first, so a face the table does not ask for stays.
        Get<hy::Image>("BtnGrabItemFace")->SetSprite({"x"});
        Get<hy::Image>("BtnHandbrakeFace")->SetSprite({"x"});
        // Both states are set before the press, since the faces are expected to show them: a held
        // item gives the closed grab, a set handbrake the "on" picture.
        Car("v").ItemIsGrabbed = true;
        Car("v").HandbrakeIsOn = true;
        // ListOfCarBtns is indexed by vehicle Id. Invoking onPress also tests the button's own
        // wiring, which a direct call to BtnVehiclePressed would skip. No frame runs afterwards,
        // so everything below must already hold when the press returns.
        Get<hy::Button>(Tm().ListOfCarBtns[static_cast<size_t>(c.id)]->gameObject()->name())->onPress.Invoke();

        const std::set<std::string>& shown = kLayouts.at(c.layout);
        for (const char* e : kElements) {
            // ImgCircle is judged by its Image being enabled, the other elements by Shown.
            const bool isShown = std::string(e) == "ImgCircle" ? Get<hy::Image>(e)->enabled() : Shown(e);
            // Works both ways: an element of the layout must show, and one outside it must be
            // hidden.
            EXPECT_EQ(isShown, shown.count(e) == 1) << e;
        }
        EXPECT_EQ(Get<hy::Image>("BtnGrabItemFace")->sprite.name, c.grabFace ? "hud-grab-closed" : "x");
        EXPECT_EQ(Shown("BtnHandbrake"), c.handbrake);
        // Where the level gives no handbrake button, the "x" set above must survive even though
        // HandbrakeIsOn is true.
        EXPECT_EQ(Get<hy::Image>("BtnHandbrakeFace")->sprite.name, c.handbrake ? "hud-handbrake-on" : "x");
        EXPECT_EQ(Cam().Target.Get(), Find("v"));
        EXPECT_EQ((CameraPreset{Cam().OrthographicSize, Cam().DistanceX, Cam().DistanceY}), c.preset);
        EXPECT_TRUE(Car("v").InputEnabled);
        EXPECT_FALSE(Car("other").InputEnabled);
        EXPECT_EQ(Ltm().CurrentlyActiveAndInputEnabledCarScript.Get(), &Car("v"));
    }
}

// In 4-5 the truck (Id 11) has a handbrake button and the van (Id 25) has none, so switching there
// and back must hide it and bring it back.
TEST_F(LayoutTest, SwitchingAwayHidesTheHandbrakeButton) {
    Start({.world = 4,
           .level = 5,
           .objects = TestVehicle("truck", 11) + "," + TestVehicle("van", 25, 10),
           .cars = R"("truck", "van")",
           .current = "truck"});
    EXPECT_TRUE(Shown("BtnHandbrake"));
    // HandbrakeIsOn was not set here, unlike in the test above, so the face reads "off".
    EXPECT_EQ(Get<hy::Image>("BtnHandbrakeFace")->sprite.name, "hud-handbrake-off");
    Tm().BtnVehiclePressed(25);
    EXPECT_FALSE(Shown("BtnHandbrake"));
    Tm().BtnVehiclePressed(11);
    EXPECT_TRUE(Shown("BtnHandbrake"));
}

// Id 11 stands for both vehicles, so their order in the cars list decides.
TEST_F(LayoutTest, TheLaterOfTwoVehiclesWithOneIdIsTaken) {
    Start({.objects = TestVehicle("a", 11) + "," + TestVehicle("b", 11, 10), .cars = R"("a", "b")", .current = "a"});
    // Level start names "a", but Id 11 walks to the last match.
    EXPECT_EQ(Ltm().CurrentlyActiveAndInputEnabledCar.Get(), Find("b"));
    EXPECT_TRUE(Car("b").InputEnabled);
    // The vehicle named as current must not keep its input, or one key would drive both.
    EXPECT_FALSE(Car("a").InputEnabled);
}

}  // namespace
}  // namespace game::testing

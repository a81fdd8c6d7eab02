// The level mechanisms in small real levels: level buttons, barrier and drawbridge,
// seesaw, bumpy and sliding roads, water.
#include <cmath>

#include "game/scenery/hinged_part.h"
#include "game/scenery/level_button.h"
#include "game/scenery/moving_roads.h"
#include "game/scenery/seesaw.h"
#include "game/scenery/water.h"
#include "tests/scenery/scenery_fixture.h"

namespace scenery_tests {
namespace {

using MechanismsTest = SceneryTest;

std::string Crate(const std::string& prefab, const std::string& name, float x, float y) {
    return Prefab(prefab, name, x, y);
}

// A heavy crate presses the button and opens the barrier; a light one does not. A button
// that does not latch comes up again, and its release handler closes the barrier.
TEST_F(MechanismsTest, LevelButtonsOpenWhatTheyAreBoundTo) {
    struct Case {
        const char* crate;
        bool latching;
        bool pressed;
    };
    for (const Case c : {Case{"Crate1Light", true, true}, Case{"Crate2Light", true, false},
                         Case{"Crate1Light", false, true}}) {
        SCOPED_TRACE(std::string(c.crate) + (c.latching ? " latching" : ""));
        Level(1, 1,
              Ground() + "," + Prefab("LevelButton", "button", 0, 0) + "," + Prefab("LevelBarrier", "barrier", 8, 0) +
                  "," + Crate(c.crate, "crate", 0, 1.2f),
              "",
              std::string(R"(, "button/LevelButtonScript": {"onPress": "barrier/LevelBarrierScript.Open",
                  "onRelease": "barrier/LevelBarrierScript.Close", "Latching": )") +
                  (c.latching ? "true" : "false") + "}");
        auto* button = Get<game::LevelButtonScript>("button");
        auto* barrier = Get<game::LevelBarrierScript>("barrier");
        const float plateY = Find("button")->FindChild("Plate")->transform().LocalPosition().y;
        Frames(20);
        EXPECT_EQ(button->IsPressed, c.pressed);
        EXPECT_EQ(barrier->IsOpen, c.pressed);
        if (c.pressed) {
            EXPECT_LT(Find("button")->FindChild("Plate")->transform().LocalPosition().y, plateY);
        }
        Frames(60);
        if (c.pressed) {
            EXPECT_NEAR(barrier->Angle(), 80.0f, 1.0f) << "raised";
            EXPECT_NEAR(Find("barrier")->FindChild("Arm")->transform().Rotation(), 80.0f, 1.0f);
        }
        EXPECT_EQ(barrier->Blocks(), !c.pressed);
        EXPECT_EQ(Find("barrier")->FindChild("Arm")->GetComponent<hy::Collider>()->enabled(), !c.pressed);
        MoveTo("crate", -6, 0.5f);
        Frames(60);
        EXPECT_EQ(button->IsPressed, c.pressed && c.latching);
        EXPECT_EQ(barrier->IsOpen, c.pressed && c.latching);
        if (!barrier->IsOpen) {
            EXPECT_NEAR(barrier->Angle(), 0.0f, 1.0f);
            EXPECT_TRUE(barrier->Blocks()) << "down again";
        }
    }
}

// The barrier that waits for a full load opens once every item is in that vehicle's load area.
TEST_F(MechanismsTest, TheBarrierOpensForALoadedVehicle) {
    Level(1, 1, Ground() + "," + Prefab("LevelBarrier", "barrier", 8, 0) + "," + Crate("Crate1Light", "crate", 0, 0.5f),
          R"("crate")", R"(, "barrier/LevelBarrierScript": {"OpenWhenLoaded": "car"})");
    auto* barrier = Get<game::LevelBarrierScript>("barrier");
    auto& corners = Get<game::BaseItemScript>("crate")->ListOfCarIdsWhereCornersAreInside;
    corners = {11, 11, 11, -1};
    Frames(5);
    EXPECT_FALSE(barrier->IsOpen);
    corners = {11, 11, 11, 11};
    Frames(5);
    EXPECT_TRUE(barrier->IsOpen);
}

// The seesaw tips under a load, no further than its limit, and levels out once the load is gone.
TEST_F(MechanismsTest, TheSeesawTipsUnderALoadAndLevelsOut) {
    Level(1, 1, Ground() + "," + Prefab("Seesaw", "seesaw", 0, 0) + "," + Crate("Crate3Dark", "load", 3.0f, 1.6f) +
                    "," + Crate("Crate3Dark", "load2", 2.0f, 1.6f) + "," + Crate("Crate3Dark", "load3", 2.5f, 2.7f));
    auto* seesaw = Get<game::SeesawScript>("seesaw");
    Frames(90);
    EXPECT_LT(seesaw->Tilt(), -8.0f) << "the right end goes down (clockwise)";
    EXPECT_GE(seesaw->Tilt(), -seesaw->MaxAngle - 0.5f);
    for (const char* n : {"load", "load2", "load3"}) MoveTo(n, -30, 0.5f);
    Frames(150);
    EXPECT_NEAR(seesaw->Tilt(), 0.0f, 1.0f);
}

// The planks of the bumpy road follow their wave; the sliding road carries a crate to its
// far end, waits, and brings it back.
TEST_F(MechanismsTest, MovingRoadsMoveTheirBodiesAlongTheirPaths) {
    Level(1, 1, Prefab("BumpyRoad", "bumpy", 0, 5) + "," + Prefab("SlidingRoad", "sliding", 20, 5) + "," +
                    Crate("Crate1Light", "rider", 20, 5.5f));
    auto* bumpy = Get<game::BumpyRoadScript>("bumpy");
    auto* sliding = Get<game::SlidingRoadScript>("sliding");
    const int64_t stepsAtStart = hy::Time::fixedStepCount;
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float y = Body("Plank2").position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high - low, 2.0f * bumpy->Amplitude, 0.05f);
    EXPECT_NEAR((high + low) * 0.5f, 5.0f - 0.25f, 0.05f) << "around its scene height";
    const float y0 = Body("Plank0").position().y, y3 = Body("Plank3").position().y;
    EXPECT_GT(std::fabs(y0 - y3), 0.05f) << "the planks are out of phase";

    // 2 s of waiting (100 steps), then 8 m at up to 1.2 m/s, speeding up and slowing down
    // at 1.5 m/s^2 (373 steps).
    Steps(500 - (hy::Time::fixedStepCount - stepsAtStart));
    EXPECT_NEAR(sliding->Progress(), 8.0f, 1e-3f);
    EXPECT_NEAR(Body("Platform").position().x, 28.0f, 1e-3f);
    EXPECT_NEAR(T("rider").Position().x, 28.0f, 0.2f) << "carried along";
    EXPECT_FALSE(sliding->TowardsFarEnd);
    Steps(480);
    EXPECT_NEAR(sliding->Progress(), 0.0f, 1e-3f);
    EXPECT_NEAR(T("rider").Position().x, 20.0f, 0.3f);
    sliding->Deactivate();
    const float x = Body("Platform").position().x;
    Frames(60);
    EXPECT_EQ(Body("Platform").position().x, x);
}

// In the pond a crate floats at the surface and a stone sinks to the bottom.
TEST_F(MechanismsTest, WaterFloatsLightBodiesAndLetsHeavyOnesSink) {
    const std::string pond = R"({"name": "Pond", "layer": "Ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
        {"type": "ChainCollider", "points": [[20, 0], [5, 0], [5, -3], [-5, -3], [-5, 0], [-20, 0]]}]})";
    Level(1, 1, pond + "," + Prefab("Water", "water", 0, -0.3f, R"(, "set": {"WaterScript": {"Depth": 2.7}})") + "," +
                    Crate("Crate1Light", "crate", -2, 1.0f) + "," + Crate("Stone", "stone", 2, 1.0f));
    Frames(240);
    auto* water = Get<game::WaterScript>("water");
    const float surface = water->SurfaceHeight(T("crate").Position().x);
    EXPECT_NEAR(T("crate").Position().y, surface - 0.1f, 0.2f) << "floats with about 60% under water";
    EXPECT_LT(std::fabs(Body("crate").velocity().y), 0.3f) << "settled";
    EXPECT_LT(T("stone").Position().y, -2.4f) << "on the bottom";
    float area = 0;
    hy::Vec2 centre;
    ASSERT_TRUE(water->Submerged(*Get<hy::Collider>("crate"), area, centre));
    EXPECT_NEAR(area, 0.6f, 0.15f);
}

}  // namespace
}  // namespace scenery_tests

// Vehicles in real scenes: the shipped prefabs on a real Box2D world, driven through the
// real level controller and touch manager.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/hud/touch_manager.h"
#include "game/level/base_item.h"
#include "game/level/lap_time_manager.h"
#include "game/vehicles/big_truck.h"
#include "game/vehicles/long_truck.h"
#include "game/vehicles/road_vehicle.h"
#include "game/vehicles/truck.h"
#include "game/vehicles/van.h"
#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace {

using game::testing::Placement;

class VehicleTest : public game::testing::VehicleFixture {};

// The body of every road vehicle, with its Id, wheel count and the side it faces.
struct PrefabCase {
    const char* prefab;
    int32_t id;
    size_t wheels;
    float forward;  // +1 faces right, -1 faces left
};
const PrefabCase kRoadVehicles[] = {
    {"Truck", 11, 2, +1}, {"TruckFlipped", 24, 2, -1},   {"Van", 12, 2, +1},       {"VanFlipped", 25, 2, -1},
    {"BigTruck", 0, 2, +1}, {"BigTruckFlipped", 13, 2, -1}, {"LongTruck", 9, 3, +1}, {"LongTruckFlipped", 22, 3, -1},
};

TEST_F(VehicleTest, PrefabsWireThemselvesUp) {
    for (const PrefabCase& c : kRoadVehicles) {
        SCOPED_TRACE(c.prefab);
        Enter({{c.prefab, "car", 0, 0}});
        auto* car = Get<game::RoadVehicleScript>("car");
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->Id, c.id);
        EXPECT_EQ(car->LapTimeManager.Get(), &Ltm());
        ASSERT_TRUE(car->rb);
        EXPECT_EQ(car->rb->gameObject(), car->Car.Get());
        EXPECT_EQ(car->CameraTarget.Get(), car->Car.Get());
        ASSERT_EQ(car->Wheels.size(), c.wheels);
        // Wheel 0 is the front wheel: ahead of the others in the direction the vehicle faces.
        for (size_t i = 1; i < c.wheels; ++i)
            EXPECT_GT(c.forward * (car->Wheels[0]->transform().Position().x - car->Wheels[i]->transform().Position().x),
                      0.0f);
        // The centre of mass comes from the marker, before the first frame.
        EXPECT_NEAR(car->rb->centerOfMass().x, car->CenterOfMass->transform().LocalPosition().x, 1e-4);
        EXPECT_NEAR(car->rb->centerOfMass().y, car->CenterOfMass->transform().LocalPosition().y, 1e-4);
        EXPECT_TRUE(car->InputEnabled) << "the level start gives the listed vehicle the input";
        // Rims sit on their wheels after a frame.
        Frames(5);
        EXPECT_NEAR(car->RimFrontWheel->transform().Position().x, car->Wheels[0]->transform().Position().x, 1e-4);
        EXPECT_NEAR(car->RimRearWheel->transform().Position().y, car->Wheels.back()->transform().Position().y, 1e-4);
        if (c.wheels == 3) {
            EXPECT_NEAR(car->RimMiddleWheel->transform().Position().x, car->Wheels[1]->transform().Position().x, 1e-4);
        }
    }
}

TEST_F(VehicleTest, VehicleWithoutCarIsNeverDriven) {
    const std::string text = R"({"objects": [
        {"name": "LapTimeManager", "components": [{"type": "LapTimeManagerScript"}]},
        {"name": "TouchManager", "components": [{"type": "TouchManagerScript"}]},
        {"name": "broken", "components": [{"type": "TruckScript"}]}]})";
    std::string error;
    auto scene = hy::SceneLoader::LoadFromText(text, "broken", error);
    ASSERT_TRUE(scene) << error;
    app_->EnterScene(std::move(scene));
    auto* car = Get<game::TruckScript>("broken");
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->rb);
    car->InputEnabled = true;
    hy::Input::SetKey("d", true);
    Frames(3);  // no body, no wheels: nothing happens, nothing breaks
    EXPECT_EQ(car->Id, 11);
}

// Without input: locked wheels during play, wheels slowed by BrakeForce after the goal.
TEST_F(VehicleTest, IdleVehicleLocksWheelsDuringPlayAndRollsOutAfterTheGoal) {
    // A gentle slope down to the left: an idle truck must not roll down it.
    Enter({{"Van", "van", 40, 0}, {"Truck", "truck", 0, 0}}, {.ground = "[[80, 0], [20, 0], [-80, -17]]"});
    auto* truck = Get<game::TruckScript>("truck");
    auto* van = Get<game::VanScript>("van");
    ASSERT_TRUE(van->InputEnabled);
    ASSERT_FALSE(truck->InputEnabled);
    Frames(1);
    // The truck was created at y 0 on a slope; let it settle onto the ground.
    Frames(60);
    const float x0 = truck->rb->position().x;
    Frames(100);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Wheel(*truck, i).constraints(), hy::kFreezeRotation);
    EXPECT_NEAR(truck->rb->position().x, x0, 0.05) << "locked wheels hold the truck on the slope";

    // Drive the van right, then the goal is reached: the van keeps rolling, its wheels
    // slowing by BrakeForce each step.
    hy::Input::SetKey("d", true);
    Frames(60);
    hy::Input::SetKey("d", false);
    Tm().LevelCompleted = true;
    Ltm().SetAllCarInputEnablesFalse();
    const float speed0 = van->rb->velocity().x;
    ASSERT_GT(speed0, 2.0f);
    Frames(1);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Wheel(*van, i).constraints(), hy::kConstraintsNone);
    Frames(25);
    const float speed1 = van->rb->velocity().x;
    EXPECT_GT(speed1, 0.2f) << "the van rolls out";
    EXPECT_LT(speed1, speed0 * 0.95f) << "and slows down";
}

TEST_F(VehicleTest, SlowDownMultipliesEachWheelsSpinByBrakeForce) {
    Enter({{"Truck", "truck", 0, 40}});  // high in the air: nothing touches the wheels
    auto* truck = Get<game::TruckScript>("truck");
    Tm().LevelCompleted = true;
    truck->InputEnabled = false;
    truck->LockWheels(false);
    Wheel(*truck, 0).SetAngularVelocity(500.0f);
    Wheel(*truck, 1).SetAngularVelocity(-300.0f);
    Frames(1);
    // 0.9 per step; the wheels' own angular drag takes a little more.
    EXPECT_NEAR(Wheel(*truck, 0).angularVelocity(), 450.0f, 1.0f);
    EXPECT_NEAR(Wheel(*truck, 1).angularVelocity(), -270.0f, 1.0f);
}

// The 1200 deg/s cut-off: a wheel spinning that fast gets nothing, the others still do.
TEST_F(VehicleTest, FastSpinningWheelGetsNoTorque) {
    struct Case {
        float spin0;
        bool torqued;
    };
    // Just past the cut-off: the engine's degree/radian round trip blurs an exact 1200.
    const Case cases[] = {{0.0f, true}, {-1199.0f, true}, {-1200.5f, false}, {1200.5f, false}, {-2500.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin0);
        Enter({{"Truck", "truck", 0, 40}});
        auto* truck = Get<game::TruckScript>("truck");
        truck->LockWheels(false);
        Wheel(*truck, 0).SetAngularVelocity(c.spin0);
        Wheel(*truck, 1).SetAngularVelocity(0.0f);
        truck->AddTorqueToWheels(truck->Torque);
        Frames(0);
        app_->scene()->physics().Step(kStep);
        const float gain = SpinFromTorque(Wheel(*truck, 1), truck->Torque);
        EXPECT_NEAR(Wheel(*truck, 1).angularVelocity(), gain, 0.02f * gain) << "the other wheel always gets torque";
        const float expected0 = c.spin0 + (c.torqued ? SpinFromTorque(Wheel(*truck, 0), truck->Torque) : 0.0f);
        // (The wheel's own angular drag takes a little of a fast spin.)
        EXPECT_NEAR(Wheel(*truck, 0).angularVelocity(), expected0, 0.02f * gain + 0.002f * std::fabs(c.spin0));
    }
}

// Driving turns the controls into wheel torque: the sign convention, the top-speed check
// and the keyboard's double torque against the motion (never on touch input).
TEST_F(VehicleTest, DriveTorqueFollowsControlsSpeedAndKeys) {
    struct Case {
        const char* what;
        bool touch;
        const char* key;      // held key (keyboard) or touch flag ("a" left, "d" right)
        float vx;             // body velocity before the step
        float factor;         // torque applied, in units of +Torque
    };
    const Case cases[] = {
        {"left drives with +Torque", false, "a", 0.0f, +1},
        {"right drives with -Torque", false, "d", 0.0f, -1},
        {"right while moving left: doubled", false, "d", -2.0f, -2},
        {"left while moving right: doubled", false, "a", 2.0f, +2},
        {"right while moving right: single", false, "d", 2.0f, -1},
        {"left at top speed to the left: nothing", false, "a", -6.5f, 0},
        {"right beyond top speed to the left: doubled brake", false, "d", -6.5f, -2},
        {"right at top speed to the right: nothing", false, "d", 6.5f, 0},
        {"touch right while moving left: single", true, "d", -2.0f, -1},
        {"touch left while moving right: single", true, "a", 2.0f, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter({{"Truck", "truck", 0, 40}});
        auto* truck = Get<game::TruckScript>("truck");
        hy::Input::SetTouchPlatform(c.touch);
        if (c.touch)
            (std::string(c.key) == "a" ? Tm().BtnLeftTouched : Tm().BtnRightTouched) = true;
        else
            hy::Input::SetKey(c.key, true);
        truck->rb->SetVelocity({c.vx, 0.0f});
        for (size_t i = 0; i < 2; ++i) Wheel(*truck, i).SetAngularVelocity(0.0f);
        Frames(1);
        for (size_t i = 0; i < 2; ++i) {
            const float expected = SpinFromTorque(Wheel(*truck, i), c.factor * truck->Torque);
            EXPECT_NEAR(Wheel(*truck, i).angularVelocity(), expected, 0.5f + 0.02f * std::fabs(expected)) << i;
        }
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(false);
    }
}

// The handbrake toggles once per press however long it is held; driving releases it and
// the vehicle moves one step later.
TEST_F(VehicleTest, HandbrakeTogglesOncePerPressAndDrivingReleasesIt) {
    Enter({{"Truck", "truck", 0, 0}});
    auto* truck = Get<game::TruckScript>("truck");
    auto& touch = Tm();
    auto* face = Find("HandbrakeFace")->GetComponent<hy::Image>();
    hy::Input::SetTouchPlatform(true);
    Frames(20);

    touch.BtnHandbrakePressed();
    Frames(10);  // held for ten steps: one toggle
    EXPECT_TRUE(truck->HandbrakeIsOn);
    EXPECT_EQ(truck->TouchIdCheckHandbrake, touch.TouchIdHandbrake);
    EXPECT_EQ(face->sprite.name, "icon-truck");
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Wheel(*truck, i).constraints(), hy::kFreezeRotation);
    touch.BtnHandbrakeReleased();
    Frames(2);
    EXPECT_TRUE(truck->HandbrakeIsOn);

    touch.BtnHandbrakePressed();
    Frames(1);
    EXPECT_FALSE(truck->HandbrakeIsOn) << "a second press toggles it back";
    EXPECT_EQ(face->sprite.name, "icon-van");
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Wheel(*truck, i).constraints(), hy::kConstraintsNone);
    Frames(5);
    touch.BtnHandbrakeReleased();

    // Keyboard fallback: "h" alone does not toggle; it toggles when the press counter moved.
    hy::Input::SetTouchPlatform(false);
    hy::Input::SetKey("h", true);
    Frames(5);
    EXPECT_FALSE(truck->HandbrakeIsOn);
    touch.TouchIdHandbrake += 1;
    Frames(3);
    EXPECT_TRUE(truck->HandbrakeIsOn);
    hy::Input::SetKey("h", false);

    // Handbrake on, press right: this step only releases it, the wheels stay frozen.
    const float x0 = truck->rb->position().x;
    hy::Input::SetKey("d", true);
    Frames(1);
    EXPECT_FALSE(truck->HandbrakeIsOn);
    EXPECT_EQ(face->sprite.name, "icon-van");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Wheel(*truck, i).constraints(), hy::kFreezeRotation);
        EXPECT_NEAR(Wheel(*truck, i).angularVelocity(), 0.0f, 1e-3);
    }
    Frames(1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Wheel(*truck, i).constraints(), hy::kConstraintsNone);
        EXPECT_LT(Wheel(*truck, i).angularVelocity(), -2.0f) << "the next step drives";
    }
    Frames(30);
    EXPECT_GT(truck->rb->position().x, x0 + 0.3f);
}

// Both drive controls held while the handbrake is on: "left" releases it and "right"
// drives in the same step, on every vehicle that has a handbrake.
TEST_F(VehicleTest, BothDriveControlsWithTheHandbrakeOnReleaseAndDriveInOneStep) {
    int withHandbrake = 0;
    for (const char* prefab : {"Truck", "TruckFlipped", "Van", "VanFlipped", "BigTruck", "BigTruckFlipped", "LongTruck",
                               "LongTruckFlipped", "Tractor", "TractorFlipped", "Forklift", "ForkliftFlipped",
                               "ExcavatorWithGrab", "ExcavatorWithGrabFlipped", "ExcavatorWithTelescope",
                               "ExcavatorWithTelescopeFlipped", "ExcavatorWithHook", "Bulldozer", "Caterpillar"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "car", 0, 0}});
        auto* car = Get<game::BaseCarScript>("car");
        ASSERT_TRUE(car);
        hy::Input::SetTouchPlatform(true);
        Frames(20);
        Tm().BtnHandbrakePressed();
        Frames(2);
        Tm().BtnHandbrakeReleased();
        if (!car->HandbrakeIsOn) continue;
        ++withHandbrake;
        Tm().BtnLeftPressed();
        Tm().BtnRightPressed();
        Frames(1);
        EXPECT_FALSE(car->HandbrakeIsOn);
        for (size_t i = 0; i < car->Wheels.size(); ++i) {
            EXPECT_EQ(Wheel(*car, i).constraints(), hy::kConstraintsNone) << "wheel " << i;
            EXPECT_LT(Wheel(*car, i).angularVelocity(), -1.0f) << "wheel " << i << ": right drives at once";
        }
        Tm().BtnLeftReleased();
        Tm().BtnRightReleased();
    }
    EXPECT_GE(withHandbrake, 3) << "the truck and the grab and telescope excavators have one";
}

TEST_F(VehicleTest, VehiclesWithoutHandbrakeIgnoreIt) {
    for (const char* prefab : {"TruckFlipped", "Van", "VanFlipped"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "car", 0, 0}});
        auto* car = Get<game::RoadVehicleScript>("car");
        hy::Input::SetTouchPlatform(true);
        Tm().BtnHandbrakePressed();
        Frames(3);
        EXPECT_FALSE(car->HandbrakeIsOn);
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Wheel(*car, i).constraints(), hy::kConstraintsNone);
        hy::Input::SetTouchPlatform(false);
    }
}

// The big truck's loader: up tips, down lowers, down wins when both are held, neither
// holds the bed; the flipped twin's signs are reversed.
TEST_F(VehicleTest, BigTruckLoaderFollowsUpAndDown) {
    struct Case {
        bool up, down;
        float speed, flippedSpeed;
    };
    const Case cases[] = {{true, false, -25, 25}, {false, true, 25, -25}, {true, true, 25, -25}, {false, false, 0, 0}};
    for (const char* prefab : {"BigTruck", "BigTruckFlipped"}) {
        const bool flipped = std::string(prefab) == "BigTruckFlipped";
        Enter({{prefab, "bigtruck", 0, 0}});
        auto* truck = Get<game::BigTruckBaseScript>("bigtruck");
        ASSERT_TRUE(truck->hingeLoader);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(prefab) + (c.up ? " up" : "") + (c.down ? " down" : ""));
            hy::Input::SetKey("w", c.up);
            hy::Input::SetKey("s", c.down);
            Frames(1);
            EXPECT_FLOAT_EQ(truck->hingeLoader->motor().motorSpeed, flipped ? c.flippedSpeed : c.speed);
        }
        hy::Input::SetKey("w", true);
        Frames(1);
        truck->InputEnabled = false;
        Frames(1);
        EXPECT_FLOAT_EQ(truck->hingeLoader->motor().motorSpeed, 0.0f) << "no input stops the loader";
        hy::Input::Reset();
    }
}

// Loaded with three stones, the bed tips to its limit, dumps the stones behind the truck,
// holds its angle when released and comes back down.
TEST_F(VehicleTest, BigTruckBedTipsDumpsItsLoadAndHolds) {
    for (const char* prefab : {"BigTruck", "BigTruckFlipped"}) {
        SCOPED_TRACE(prefab);
        const float back = std::string(prefab) == "BigTruck" ? -1.0f : 1.0f;  // the bed's open end
        Enter({{prefab, "bigtruck", 0, 0},
               {"Stone", "s1", back * 0.3f, 2.4f},
               {"Stone", "s2", back * 1.2f, 2.4f},
               {"Stone", "s3", back * 2.1f, 2.4f}},
              {.items = {"s1", "s2", "s3"}});
        auto* truck = Get<game::BigTruckBaseScript>("bigtruck");
        hy::Rigidbody* bed = truck->Loader->GetComponent<hy::Rigidbody>();
        Frames(60);
        ASSERT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(truck->Id)) << "loaded";
        const float rest = bed->rotation();
        hy::Input::SetKey("w", true);
        Frames(150);  // three seconds at 25 deg/s reach the limit
        hy::Input::SetKey("w", false);
        const float tipped = -back * (bed->rotation() - rest);  // counter-clockwise facing right
        EXPECT_GT(tipped, 45.0f);
        EXPECT_LT(tipped, 56.0f) << "the hinge limit stops the bed";
        Frames(100);
        EXPECT_NEAR(-back * (bed->rotation() - rest), tipped, 2.0f) << "released, the bed holds its angle";
        EXPECT_TRUE(Ltm().CheckIfAllItemsAreOutsideThisCarsCheckingCollider(truck->Id)) << "dumped";
        for (const char* s : {"s1", "s2", "s3"}) {
            const hy::Vec2 p = Get<game::BaseItemScript>(s)->rb->position();
            EXPECT_GT(back * p.x, 2.5f) << s << " lies behind the truck";
            EXPECT_LT(p.y, 1.6f) << s << " below the bed floor, on the ground or the pile";
        }
        hy::Input::SetKey("s", true);
        Frames(150);
        hy::Input::SetKey("s", false);
        EXPECT_NEAR(bed->rotation(), rest, 3.0f);
    }
}

// Every level-tuning row, and the creation values elsewhere.
TEST_F(VehicleTest, LevelTuningTable) {
    struct Case {
        const char* prefab;
        int world, level;
        float topSpeed, torque, brakeForce, loaderSpeed;  // loaderSpeed < 0: no loader
    };
    const Case cases[] = {
        {"Truck", 1, 1, 6, 65, 0.9f, -1},
        {"Truck", 1, 2, 6, 60, 0.9f, -1},
        {"Truck", 3, 12, 5.5f, 90, 0.9f, -1},
        {"Truck", 3, 2, 6, 60, 0.9f, -1},
        {"Truck", 4, 11, 6, 90, 0.9f, -1},
        {"Truck", 5, 6, 6, 57, 0.9f, -1},
        {"Truck", 7, 1, 6, 75, 0.9f, -1},
        {"Truck", 8, 2, 6, 75, 0.9f, -1},
        {"Truck", 9, 6, 6, 110, 0.9f, -1},
        {"Truck", 9, 5, 6, 50, 0.9f, -1},
        {"TruckFlipped", 1, 1, 6, 70, 0.9f, -1},
        {"TruckFlipped", 9, 8, 6, 150, 0.9f, -1},
        {"TruckFlipped", 4, 7, 6, 55, 0.925f, -1},
        {"TruckFlipped", 4, 10, 6, 55, 0.925f, -1},
        {"TruckFlipped", 4, 12, 6, 50, 0.9f, -1},
        {"TruckFlipped", 4, 11, 6, 70, 0.9f, -1},
        {"Van", 1, 2, 7, 65, 0.85f, -1},
        {"VanFlipped", 9, 8, 7, 65, 0.85f, -1},
        {"BigTruck", 1, 1, 6.5f, 200, 0.75f, 25},
        {"BigTruck", 6, 4, 6.5f, 225, 0.75f, 25},
        {"BigTruck", 4, 3, 6.5f, 250, 0.75f, 25},
        {"BigTruck", 9, 12, 6.5f, 200, 0.75f, 10},
        {"BigTruckFlipped", 9, 12, 6.5f, 200, 0.75f, 25},
        {"BigTruckFlipped", 5, 4, 6.5f, 250, 0.75f, 25},
        {"BigTruckFlipped", 8, 4, 6.5f, 250, 0.75f, 25},
        {"BigTruckFlipped", 6, 4, 6.5f, 200, 0.75f, 25},
        {"LongTruck", 2, 2, 6, 80, 0.925f, -1},
        {"LongTruck", 1, 4, 8, 85, 0.925f, -1},
        {"LongTruck", 1, 8, 8, 85, 0.925f, -1},
        {"LongTruckFlipped", 1, 4, 6, 80, 0.925f, -1},
        {"LongTruckFlipped", 3, 7, 6, 90, 0.925f, -1},
        {"LongTruckFlipped", 5, 5, 6, 150, 0.925f, -1},
        {"LongTruckFlipped", 7, 4, 6, 90, 0.925f, -1},
        {"LongTruckFlipped", 9, 10, 6, 115, 0.925f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " W" + std::to_string(c.world) + "L" + std::to_string(c.level));
        Enter({{c.prefab, "car", 0, 0}}, {.world = c.world, .level = c.level});
        auto* car = Get<game::RoadVehicleScript>("car");
        EXPECT_FLOAT_EQ(car->TopSpeed, c.topSpeed);
        EXPECT_FLOAT_EQ(car->Torque, c.torque);
        EXPECT_FLOAT_EQ(car->BrakeForce, c.brakeForce);
        if (c.loaderSpeed >= 0) {
            EXPECT_FLOAT_EQ(Get<game::BigTruckBaseScript>("car")->LoaderSpeed, c.loaderSpeed);
        }
    }
}

// The prefabs' scale: each vehicle reaches about its top speed on flat ground, stays
// upright, stops again when the key is released, climbs a gentle slope, and rolls back
// down it only slowly when nothing is pressed.
TEST_F(VehicleTest, EveryVehicleDrivesStopsAndClimbs) {
    for (const PrefabCase& c : kRoadVehicles) {
        SCOPED_TRACE(c.prefab);
        // Flat for 40 m ahead of the vehicle, then a 10 % climb.
        const std::string ground = c.forward > 0 ? "[[120, 8], [40, 0], [-80, 0]]" : "[[80, 0], [-40, 0], [-120, 8]]";
        Enter({{c.prefab, "car", 0, 0}}, {.ground = ground});
        auto* car = Get<game::RoadVehicleScript>("car");
        const char* forwardKey = c.forward > 0 ? "d" : "a";
        hy::Input::SetKey(forwardKey, true);
        Frames(200);  // 4 s
        const float v = c.forward * car->rb->velocity().x;
        EXPECT_GT(v, 0.75f * car->TopSpeed);
        EXPECT_LT(v, 1.15f * car->TopSpeed);
        EXPECT_LT(std::fabs(car->rb->rotation()), 5.0f) << "upright";

        hy::Input::SetKey(forwardKey, false);
        const float released = c.forward * car->rb->position().x;
        Frames(200);  // 4 s coasting
        EXPECT_LT(std::fabs(car->rb->velocity().x), 0.35f) << "stopped on the flat";
        EXPECT_LT(c.forward * car->rb->position().x - released, 10.0f) << "within a few lengths";
        EXPECT_LT(c.forward * car->rb->position().x, 40.0f) << "before the slope";

        hy::Input::SetKey(forwardKey, true);
        int frames = 0;
        while (c.forward * car->rb->position().x < 52.0f && frames < 600) {
            Frames(1);
            ++frames;
        }
        EXPECT_LT(frames, 600) << "climbs the 10 % slope";
        EXPECT_GT(c.forward * car->rb->velocity().x, 1.5f) << "still climbing";
        hy::Input::SetKey(forwardKey, false);
        Frames(250);
        EXPECT_LT(std::fabs(car->rb->velocity().x), 2.5f) << "rolls back only slowly";
        EXPECT_LT(std::fabs(car->rb->rotation() - std::atan(0.1f) * hy::kRadToDeg * c.forward), 5.0f);
    }
}

// A crate in the bed stays there through acceleration and braking, and its corners are
// reported inside this vehicle's load area.
TEST_F(VehicleTest, CrateRidesInTheBedAndCountsAsLoaded) {
    struct Case {
        const char* prefab;
        float bedX;  // crate x relative to the vehicle
        float bedY;
        float forward;
    };
    const Case cases[] = {{"Truck", -0.8f, 1.8f, 1},        {"TruckFlipped", 0.8f, 1.8f, -1}, {"Van", -1.0f, 1.7f, 1},
                          {"VanFlipped", 1.0f, 1.7f, -1},    {"BigTruck", -0.8f, 2.2f, 1},     {"BigTruckFlipped", 0.8f, 2.2f, -1},
                          {"LongTruck", -0.8f, 1.8f, 1},     {"LongTruckFlipped", 0.8f, 1.8f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Enter({{c.prefab, "car", 0, 0}, {"Crate1Light", "crate", c.bedX, c.bedY}}, {.items = {"crate"}});
        auto* car = Get<game::RoadVehicleScript>("car");
        auto* crate = Get<game::BaseItemScript>("crate");
        Frames(60);
        EXPECT_EQ(crate->ListOfCarIdsWhereCornersAreInside, std::vector<int32_t>(4, car->Id));
        EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(car->Id));
        const char* key = c.forward > 0 ? "d" : "a";
        hy::Input::SetKey(key, true);
        Frames(150);
        hy::Input::SetKey(key, false);
        hy::Input::SetKey(c.forward > 0 ? "a" : "d", true);  // brake hard
        Frames(60);
        hy::Input::Reset();
        Frames(100);
        EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(car->Id)) << "the crate stayed in";
        EXPECT_LT(std::fabs(crate->rb->rotation() - car->rb->rotation()), 10.0f);

        // Lifted out of the bed, it leaves the load area.
        crate->gameObject()->transform().SetPosition(hy::Vec3(car->rb->position().x, 12.0f, 0.0f));
        Frames(3);
        EXPECT_EQ(crate->ListOfCarIdsWhereCornersAreInside, std::vector<int32_t>(4, -1));
    }
}

// A corner above the load area is -1, so the item does not count as loaded: the upper
// of two stacked crates sticks out of the truck's load area.
TEST_F(VehicleTest, CrateStickingOutOfTheLoadAreaIsNotLoaded) {
    Enter({{"Truck", "truck", 0, 0}, {"Crate1Light", "lower", -0.8f, 1.8f}, {"Crate1Light", "upper", -0.8f, 2.85f}},
          {.items = {"lower", "upper"}});
    Frames(40);
    EXPECT_EQ(Get<game::BaseItemScript>("lower")->ListOfCarIdsWhereCornersAreInside, std::vector<int32_t>(4, 11));
    EXPECT_EQ(Get<game::BaseItemScript>("upper")->ListOfCarIdsWhereCornersAreInside,
              (std::vector<int32_t>{11, 11, -1, -1}))
        << "lower corners in, upper corners out";
    EXPECT_FALSE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(11));
}

// Loading hints: once the level's items are all in this vehicle, the hint shows once.
TEST_F(VehicleTest, LoadingHintShowsOnceWhenTheItemsAreLoaded) {
    struct Case {
        const char* prefab;
        int world, level;
        bool phase1Before;  // another vehicle already showed a Phase1 hint
        const char* text;   // expected DlgCurrentText afterwards ("" : none)
        bool arrow;
    };
    const Case cases[] = {
        {"Truck", 1, 1, false, "Drive the truck to the goal.", false},
        {"Truck", 2, 3, false,
         "Drive the truck to the goal. Use red button to get the wrecking ball vehicle out of way.", true},
        {"Truck", 1, 3, false, "", false},         // not a hint level
        {"Truck", 1, 2, true, "", false},          // the flag was already taken
        {"LongTruck", 1, 8, true, "Drive the truck to the goal.", false},  // Phase2
        {"Van", 1, 1, false, "", false},           // the van has no hints
        {"VanFlipped", 1, 1, false, "Drive the van to the goal.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " W" + std::to_string(c.world) + "L" + std::to_string(c.level));
        const float x = std::string(c.prefab).find("Flipped") != std::string::npos ? 0.8f : -0.8f;
        // The crate falls into the bed after the level start, once the flags are set.
        Enter({{c.prefab, "car", 0, 0}, {"Crate1Light", "crate", x, 3.5f}},
              {.world = c.world, .level = c.level, .items = {"crate"}});
        auto& touch = Tm();
        touch.Phase1 = c.phase1Before;
        touch.DlgCurrentText = "";
        Frames(40);
        EXPECT_EQ(touch.DlgCurrentText, c.text);
        EXPECT_EQ(Find("ArrowAnim")->activeSelf(), c.arrow);
        touch.DlgCurrentText = "";
        Frames(10);
        EXPECT_EQ(touch.DlgCurrentText, "") << "once only";
    }
}

}  // namespace

namespace {

// The shipped test level and its replay, played the way the headless runner plays it
// (1/30 s a frame): the truck goes forward and back, its handbrake goes on and off, the
// player switches to the flipped van, drives it, and switches back.
TEST_F(VehicleTest, TestTrucksReplayDrivesBrakesAndSwitches) {
    hy::Replay replay;
    std::string error;
    ASSERT_TRUE(hy::Replay::ReadFile(kData + "/replays/TestTrucks.replay", replay, error)) << error;
    ASSERT_TRUE(app_->EnterScene(replay.scene, error)) << error;
    app_->SetEventSource([&replay](int64_t frame, std::vector<hy::InputEvent>& out) { replay.EventsFor(frame, out); });
    auto* truck = Get<game::TruckScript>("truck");
    auto* van = Get<game::VanFlippedScript>("van");
    ASSERT_TRUE(truck && van);
    auto runTo = [&](int64_t frame) {
        while (hy::Time::frameCount < frame) app_->RunFrame(1.0f / 30.0f);
    };
    runTo(2);
    const float truckStart = truck->rb->position().x, vanStart = van->rb->position().x;
    EXPECT_TRUE(truck->InputEnabled);
    EXPECT_FALSE(van->InputEnabled);
    runTo(150);
    const float backed = truck->rb->position().x;
    EXPECT_LT(backed, truckStart - 6.0f) << "a drives the truck back (left)";
    runTo(230);
    EXPECT_GT(truck->rb->position().x, backed + 6.0f) << "d drives it forward (right)";
    runTo(245);
    EXPECT_TRUE(truck->HandbrakeIsOn) << "the H shortcut presses the handbrake button";
    const float parked = truck->rb->position().x;
    runTo(269);
    EXPECT_NEAR(truck->rb->position().x, parked, 0.1f);
    runTo(312);
    EXPECT_FALSE(truck->HandbrakeIsOn) << "driving releases the handbrake";
    EXPECT_GT(truck->rb->position().x, parked + 1.5f);
    runTo(345);
    EXPECT_TRUE(van->InputEnabled) << "the van's car button switches vehicles";
    EXPECT_FALSE(truck->InputEnabled);
    runTo(455);
    const float vanBack = van->rb->position().x;
    EXPECT_GT(vanBack, vanStart + 3.0f) << "d drives the flipped van back (right)";
    runTo(530);
    EXPECT_LT(van->rb->position().x, vanBack - 3.0f) << "a drives it forward (left)";
    runTo(540);
    EXPECT_TRUE(truck->InputEnabled);
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(11)) << "the crate rode along";
    const float beforeBacking = truck->rb->position().x;
    runTo(605);
    EXPECT_LT(truck->rb->position().x, beforeBacking - 3.0f);
    runTo(900);
    EXPECT_LT(std::fabs(truck->rb->rotation()), 10.0f);
    EXPECT_LT(std::fabs(van->rb->rotation()), 10.0f);
}

}  // namespace

// The crane with hook and its twin, the older crane and the drone, from their shipped
// prefabs in real levels over the shipped level base: controls, motors and forces, the
// wire's bounds, level tuning, the drone's destruction rule and rotor pictures, and the
// TestCrane and TestDrone replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/vehicles/crane.h"
#include "game/vehicles/drone.h"
#include "game/vehicles/propel.h"
#include "platform/app/replay.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace {

using game::CraneWithHookBaseScript;
using game::DroneScript;
using game::testing::LevelSetup;

constexpr const char* kGround =
    R"({"name": "Ground", "layer": "Ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
        {"type": "ChainCollider", "points": [[80, 0], [-80, 0]], "friction": 0.8}]})";

std::string Prefab(const std::string& prefab, const std::string& name, float x, float y) {
    return R"({"prefab": ")" + prefab + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + "]}";
}

class CraneDroneTest : public game::testing::VehicleFixture {
protected:
    // A level with the ground, `objects` and `cars` (the first one has the input).
    void Level(const std::string& objects, const std::vector<std::string>& cars, int world = 1, int level = 1,
               const std::string& items = "") {
        LevelSetup s;
        s.world = world;
        s.level = level;
        s.objects = std::string(kGround) + ", " + objects;
        for (const std::string& c : cars) s.cars += (s.cars.empty() ? "\"" : ", \"") + c + "\"";
        s.current = cars.front();
        s.items = items;
        Start(s);
    }
    // Physics steps, one per frame, at time scale 1.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            hy::Time::timeScale = 1.0f;
            app_->RunFrame(hy::Time::fixedDeltaTime);
        }
    }
    void Keys(std::initializer_list<const char*> keys, bool down) {
        for (const char* k : keys) hy::Input::SetKey(k, down);
    }
    static float TrolleySpeed(const CraneWithHookBaseScript& c) { return c.sliderArm3->motor().motorSpeed; }
    static float Wire(const hy::DistanceJoint* j) { return j->distance; }
    static float X(const hy::Ref<hy::GameObject>& o) { return o->transform().Position().x; }
    static float Y(const hy::Ref<hy::GameObject>& o) { return o->transform().Position().y; }
};

struct Twin {
    const char* prefab;
    int32_t id;
};
constexpr Twin kCranes[] = {{"CraneWithHook", 3}, {"CraneWithHookFlipped", 16}};

// Wiring and each control of both twins: its key (keyboard) and touch flag, the trolley
// motor or the wire it moves and the sign; the trolley really travels that way.
TEST_F(CraneDroneTest, CraneControlsDriveTrolleyAndWireOnBothTwins) {
    struct Control {
        const char* key;
        bool game::TouchManagerScript::*flag;
        float trolleySpeed;  // after one step
        float wireChange;    // after one step
        float travel;        // sign of the trolley's x travel over 40 steps
    };
    const Control controls[] = {
        {"a", &game::TouchManagerScript::BtnLeftTouched, 0.2f, 0.0f, -1},
        {"d", &game::TouchManagerScript::BtnRightTouched, -0.2f, 0.0f, +1},
        {"w", &game::TouchManagerScript::BtnRightPanelUpTouched, 0.0f, -0.06f, 0},
        {"s", &game::TouchManagerScript::BtnRightPanelDownTouched, 0.0f, +0.06f, 0},
    };
    for (const Twin& twin : kCranes) {
        for (bool touch : {false, true}) {
            for (const Control& c : controls) {
                SCOPED_TRACE(std::string(twin.prefab) + (touch ? " touch " : " key ") + c.key);
                hy::Input::Reset();
                hy::Input::SetTouchPlatform(touch);
                Level(Prefab(twin.prefab, "crane", 0, 0), {"crane"});
                auto& crane = *Get<CraneWithHookBaseScript>("crane");
                ASSERT_EQ(crane.Id, twin.id);
                ASSERT_EQ(crane.CameraTarget.Get(), crane.Grab.Get());
                ASSERT_TRUE(crane.sliderArm3 && crane.DJ2D && crane.rb);
                EXPECT_EQ(crane.WireDistance, 21);
                EXPECT_FLOAT_EQ(crane.HorizontalSpeed, 5.0f);
                EXPECT_FLOAT_EQ(crane.HookMovementSpeed, 0.06f);
                EXPECT_FLOAT_EQ(crane.horizontalSpeedInc, 0.2f);
                const float x0 = X(crane.Arm3), d0 = Wire(crane.DJ2D.Get());
                if (touch) {
                    Tm().*c.flag = true;
                    hy::Input::SetKey(c.key, true);
                } else {
                    hy::Input::SetKey(c.key, true);
                }
                // On a touch platform only the flag counts: the same key alone does nothing.
                Steps(1);
                EXPECT_NEAR(TrolleySpeed(crane), c.trolleySpeed, 1e-5);
                EXPECT_NEAR(Wire(crane.DJ2D.Get()) - d0, c.wireChange, 1e-5);
                Steps(39);
                if (c.travel != 0) EXPECT_GT(c.travel * (X(crane.Arm3) - x0), 1.0f);
                else EXPECT_NEAR(X(crane.Arm3), x0, 0.01f);
                EXPECT_EQ(crane.Left, c.flag == &game::TouchManagerScript::BtnLeftTouched);
                if (touch) {
                    Tm().*c.flag = false;
                    Steps(1);
                    EXPECT_FALSE(crane.Left || crane.Right || crane.Up || crane.Down) << "the key alone does nothing";
                }
                // The drawn wire runs from the trolley to the hook.
                ASSERT_GE(crane.LRWire->points.size(), 2u);
                EXPECT_NEAR(crane.LRWire->points[0].x, X(crane.WireStartPosition), 1e-4);
                EXPECT_NEAR(crane.LRWire->points[1].y, Y(crane.WireEndPosition), 1e-4);
            }
        }
    }
}

// The trolley motor ramps by 0.2 a step up to 5, holds with both directions, decays by
// 0.9 once released and stops at 1 or less; the slider keeps it on the jib.
TEST_F(CraneDroneTest, TrolleyRampsDecaysAndStaysOnTheJib) {
    Level(Prefab("CraneWithHook", "crane", 0, 0), {"crane"});
    auto& crane = *Get<CraneWithHookBaseScript>("crane");
    Keys({"a"}, true);
    float last = 0.0f;
    for (int i = 1; i <= 40; ++i) {
        Steps(1);
        const float s = TrolleySpeed(crane);
        EXPECT_LE(s, 5.0f + 0.2f + 1e-4f);
        if (last < 5.0f) EXPECT_NEAR(s, last + 0.2f, 1e-4) << "step " << i;
        else EXPECT_FLOAT_EQ(s, last) << "at the limit nothing changes";
        last = s;
    }
    Keys({"a"}, false);
    // Released: decays by 0.9 while above 1, then stops at once.
    float s = TrolleySpeed(crane);
    while (std::fabs(s) > 1.0f) {
        Steps(1);
        EXPECT_NEAR(TrolleySpeed(crane), s * 0.9f, 1e-4);
        s = TrolleySpeed(crane);
    }
    Steps(1);
    EXPECT_EQ(TrolleySpeed(crane), 0.0f);
    // Held right for long: the trolley runs into the end of its travel and stays there.
    Keys({"d"}, true);
    Steps(250);
    const float end = X(crane.Arm3);
    EXPECT_NEAR(TrolleySpeed(crane), -5.2f, 0.21f);
    Steps(20);
    EXPECT_NEAR(X(crane.Arm3), end, 0.02f);
    EXPECT_GT(end, 14.0f);
    EXPECT_LT(end, 17.0f) << "the trolley stays under the jib";
}

// Both directions below the limit leave the speed unchanged; a slow released trolley stops.
TEST_F(CraneDroneTest, TrolleyBothHeldAndSlowReleaseEdgeCases) {
    Level(Prefab("CraneWithHook", "crane", 0, 0), {"crane"});
    auto& crane = *Get<CraneWithHookBaseScript>("crane");
    Keys({"a"}, true);
    Steps(4);  // 0.8
    Keys({"d"}, true);
    Steps(3);
    EXPECT_NEAR(TrolleySpeed(crane), 0.8f, 1e-4);
    Keys({"a", "d"}, false);
    Steps(1);
    EXPECT_EQ(TrolleySpeed(crane), 0.0f) << "at 1 or less it stops at once";
}

// The wire: never shorter than 0.5 by more than a step, never longer than WireDistance by
// more than a step; both held change nothing; lowering is blocked while the hook touches
// anything and freed by the exit, winding up still works.
TEST_F(CraneDroneTest, WireStaysInItsBoundsAndLoweringStopsOnContact) {
    // High up, so that the longest wire hangs free.
    Level(Prefab("CraneWithHook", "crane", 0, 20), {"crane"});
    auto& crane = *Get<CraneWithHookBaseScript>("crane");
    hy::DistanceJoint* wire = crane.DJ2D.Get();
    const float start = Wire(wire);
    Keys({"w", "s"}, true);
    Steps(5);
    EXPECT_NEAR(Wire(wire), start, 1e-5) << "up and down together";
    Keys({"s"}, false);
    Steps(150);
    EXPECT_LE(Wire(wire), 0.5f);
    EXPECT_GT(Wire(wire), 0.5f - 0.06f - 1e-4f);
    Keys({"w"}, false);
    Keys({"s"}, true);
    Steps(500);
    EXPECT_GE(Wire(wire), 21.0f);
    EXPECT_LT(Wire(wire), 21.0f + 0.06f + 1e-4f);
    EXPECT_FALSE(crane.GrabIsCollidingPreventDistanceMovement);

    // On the ground: lowering stops once the hook lands, winding up still works.
    Level(Prefab("CraneWithHook", "crane", 0, 0), {"crane"});
    auto& low = *Get<CraneWithHookBaseScript>("crane");
    wire = low.DJ2D.Get();
    Keys({"s"}, true);
    Steps(300);
    ASSERT_TRUE(low.GrabIsCollidingPreventDistanceMovement) << "the hook rests on the ground";
    const float landed = Wire(wire);
    EXPECT_LT(landed, 15.0f);
    Steps(30);
    EXPECT_FLOAT_EQ(Wire(wire), landed) << "lowering is blocked";
    Keys({"s"}, false);
    Keys({"w"}, true);
    Steps(30);
    EXPECT_NEAR(Wire(wire), landed - 30 * 0.06f, 1e-3) << "winding up works while touching";
    EXPECT_FALSE(low.GrabIsCollidingPreventDistanceMovement) << "lifting off ends the contact";
    Keys({"w"}, false);
    Keys({"s"}, true);
    Steps(1);
    EXPECT_NEAR(Wire(wire), landed - 29 * 0.06f, 1e-3) << "free again after the exit";
}

// The level overrides of both cranes and of the drone; other levels keep the start values.
TEST_F(CraneDroneTest, LevelTuningRows) {
    struct CraneRow {
        const char* prefab;
        int world, level;
        int32_t wireDistance;
        float hookSpeed;
    };
    const CraneRow cranes[] = {
        {"CraneWithHook", 2, 12, 16, 0.06f},        {"CraneWithHook", 6, 12, 21, 0.025f},
        {"CraneWithHook", 7, 9, 21, 0.04f},         {"CraneWithHook", 8, 11, 21, 0.025f},
        {"CraneWithHook", 1, 4, 21, 0.06f},         {"CraneWithHookFlipped", 6, 12, 21, 0.025f},
        {"CraneWithHookFlipped", 2, 12, 21, 0.06f}, {"CraneWithHookFlipped", 7, 9, 21, 0.06f},
    };
    for (const CraneRow& r : cranes) {
        SCOPED_TRACE(std::string(r.prefab) + " " + std::to_string(r.world) + "-" + std::to_string(r.level));
        Level(Prefab(r.prefab, "crane", 0, 0), {"crane"}, r.world, r.level);
        auto& crane = *Get<CraneWithHookBaseScript>("crane");
        EXPECT_EQ(crane.WireDistance, r.wireDistance);
        EXPECT_FLOAT_EQ(crane.HookMovementSpeed, r.hookSpeed);
    }
    struct DroneRow {
        int world, level;
        float topSpeed, acc;
    };
    const DroneRow drones[] = {{7, 5, 4, 90}, {7, 7, 4, 90}, {7, 12, 4, 90}, {8, 2, 4, 90},
                               {7, 6, 4.5f, 100}, {8, 6, 4.5f, 100}, {1, 1, 4.5f, 100}};
    for (const DroneRow& r : drones) {
        SCOPED_TRACE(std::to_string(r.world) + "-" + std::to_string(r.level));
        Level(Prefab("Drone", "drone", 0, 5), {"drone"}, r.world, r.level);
        auto& drone = *Get<DroneScript>("drone");
        EXPECT_EQ(drone.Id, 26);
        EXPECT_EQ(drone.CameraTarget.Get(), drone.Car.Get());
        EXPECT_FLOAT_EQ(drone.TopSpeed, r.topSpeed);
        EXPECT_FLOAT_EQ(drone.acc, r.acc);
        EXPECT_NEAR(drone.SpeedLimit(), 0.75f * r.topSpeed, 1e-6);
        EXPECT_EQ(drone.WireDistance, 4);
        EXPECT_FLOAT_EQ(drone.HookMovementSpeed, 0.025f);
        EXPECT_EQ(drone.layerSiipiratas, hy::Layers::IndexOf("Siipiratas"));
        EXPECT_GE(drone.layerSiipiratas, 0);
    }
}

// Velocity change of the drone in one step (m/s) against what the drag alone leaves.
struct Push {
    float dvx, dvy;
};

// Each drone control, by key and by touch flag: thrust of acc x kNewtonsPerAcc the right
// way; the grab pair winds the wire; both of a pair held cancel out.
TEST_F(CraneDroneTest, DroneControlsPushTheRightWay) {
    struct Control {
        std::vector<const char*> keys;
        std::vector<bool game::TouchManagerScript::*> flags;
        float x, y;        // expected thrust direction
        float wireChange;  // after one step
    };
    using TM = game::TouchManagerScript;
    const Control controls[] = {
        {{"left"}, {&TM::BtnLeftTouched}, -1, 0, 0},
        {{"right"}, {&TM::BtnRightTouched}, +1, 0, 0},
        {{"up"}, {&TM::BtnRightPanelUpTouched}, 0, +1, 0},
        {{"down"}, {&TM::BtnRightPanelDownTouched}, 0, -1, 0},
        {{"up", "down"}, {&TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched}, 0, 0, 0},
        {{"left", "right"}, {&TM::BtnLeftTouched, &TM::BtnRightTouched}, 0, 0, 0},
        {{"w"}, {&TM::BtnLeftPanelUpTouched}, 0, 0, -0.025f},
        {{"s"}, {&TM::BtnLeftPanelDownTouched}, 0, 0, +0.025f},
    };
    for (bool touch : {false, true}) {
        for (const Control& c : controls) {
            SCOPED_TRACE(std::string(touch ? "touch " : "key ") + c.keys.front() + (c.keys.size() > 1 ? "+" : ""));
            hy::Input::Reset();
            hy::Input::SetTouchPlatform(touch);
            Level(Prefab("Drone", "drone", 0, 8), {"drone"});
            auto& drone = *Get<DroneScript>("drone");
            Steps(20);  // the hook settles on its wire
            auto step = [&](bool held) {
                const hy::Vec2 v0 = drone.rb->velocity();
                for (const char* k : c.keys) hy::Input::SetKey(k, held);
                for (auto f : c.flags) Tm().*f = held;
                Steps(1);
                for (const char* k : c.keys) hy::Input::SetKey(k, false);
                for (auto f : c.flags) Tm().*f = false;
                const hy::Vec2 v1 = drone.rb->velocity();
                return Push{v1.x - v0.x, v1.y - v0.y};
            };
            const Push idle = step(false);
            const float d0 = Wire(drone.DJ2D.Get());
            const Push held = step(true);
            // acc x 6 N on 40 kg for 0.02 s, less the drag's share: about 0.28 m/s.
            const float dv = drone.acc * DroneScript::kNewtonsPerAcc * 0.02f / drone.rb->mass() /
                             (1.0f + 0.02f * drone.rb->linearDrag);
            EXPECT_NEAR(held.dvx - idle.dvx, c.x * dv, 0.03f);
            EXPECT_NEAR(held.dvy - idle.dvy, c.y * dv, 0.03f);
            EXPECT_NEAR(Wire(drone.DJ2D.Get()) - d0, c.wireChange, 1e-5);
        }
    }
}

// Thrust stops at 0.75 x TopSpeed (3.375 m/s; 3 in the tuned levels), not at TopSpeed,
// each way on its own; a step's thrust can carry the drone past it.
TEST_F(CraneDroneTest, DroneThrustStopsAtThreeQuartersOfTopSpeed) {
    struct Row {
        int world, level;
        const char* key;
        hy::Vec2 dir;
        float speed;  // along dir, set before the step
        bool pushes;
    };
    const Row rows[] = {
        {1, 1, "right", {1, 0}, 3.3f, true},  {1, 1, "right", {1, 0}, 3.38f, false},
        {1, 1, "left", {-1, 0}, 3.3f, true},  {1, 1, "left", {-1, 0}, 3.38f, false},
        {1, 1, "up", {0, 1}, 3.3f, true},     {1, 1, "up", {0, 1}, 3.38f, false},
        {1, 1, "down", {0, -1}, 3.3f, true},  {1, 1, "down", {0, -1}, 3.38f, false},
        {7, 5, "right", {1, 0}, 2.95f, true}, {7, 5, "right", {1, 0}, 3.05f, false},
        {1, 1, "right", {-1, 0}, 4.0f, true},  // moving the other way: no limit
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " at " + std::to_string(r.speed) + " in " + std::to_string(r.world) + "-" +
                     std::to_string(r.level));
        hy::Input::Reset();
        Level(Prefab("Drone", "drone", 0, 30), {"drone"}, r.world, r.level);
        auto& drone = *Get<DroneScript>("drone");
        const hy::Vec2 v{r.dir.x * r.speed, r.dir.y * r.speed};
        // The whole rig moves together, so the hook does not tug on the drone.
        drone.rb->SetVelocity(v);
        drone.Grab->rigidbody()->SetVelocity(v);
        hy::Input::SetKey(r.key, true);
        Steps(1);
        const hy::Vec2 after = drone.rb->velocity();
        const float along = after.x * r.dir.x + after.y * r.dir.y;
        // Drag alone leaves speed / (1 + 0.02 x drag); thrust adds about 0.26 m/s more.
        const float dragged = r.speed / (1.0f + 0.02f * drone.rb->linearDrag);
        if (r.pushes) EXPECT_GT(std::fabs(along - dragged), 0.15f);
        else EXPECT_NEAR(along, dragged, 0.05f);
    }
}

// Without input nothing moves: the crane's trolley motor is 0 every step and its wire
// keeps its length, the drone gets no thrust, whatever keys are held.
TEST_F(CraneDroneTest, NoInputStopsEverything) {
    Level(Prefab("Truck", "truck", 30, 0) + ", " + Prefab("CraneWithHook", "crane", 0, 0) + ", " +
              Prefab("Drone", "drone", -20, 8),
          {"truck", "crane", "drone"});
    auto& crane = *Get<CraneWithHookBaseScript>("crane");
    auto& drone = *Get<DroneScript>("drone");
    ASSERT_FALSE(crane.InputEnabled || drone.InputEnabled);
    // The trolley had speed when the input went away.
    crane.InputEnabled = true;
    Keys({"a"}, true);
    Steps(10);
    crane.InputEnabled = false;
    Steps(20);  // the drone's hook settles
    Keys({"a", "d", "w", "s", "left", "right", "up", "down"}, true);
    const float wire = Wire(crane.DJ2D.Get()), droneWire = Wire(drone.DJ2D.Get());
    const hy::Vec2 dronePos = drone.rb->position();
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        EXPECT_EQ(TrolleySpeed(crane), 0.0f);
    }
    EXPECT_FLOAT_EQ(Wire(crane.DJ2D.Get()), wire);
    EXPECT_FLOAT_EQ(Wire(drone.DJ2D.Get()), droneWire);
    EXPECT_LT(std::fabs(drone.rb->position().x - dronePos.x), 0.01f);
    // Only the hook's weight pulls the idle drone down, slowly.
    EXPECT_LT(std::fabs(drone.rb->velocity().y), 0.2f);
}

// The destruction rule: only in world 8 level 6, only against the layer "Siipiratas",
// only above sqrt(5) m/s, never after the goal, and only once.
TEST_F(CraneDroneTest, DroneIsDestroyedOnlyByAHardHitInItsLevel) {
    struct Row {
        int world, level;
        const char* layer;
        float speed;
        bool completed;
        bool destroyed;
    };
    const Row rows[] = {
        {8, 6, "Siipiratas", 3.0f, false, true},   {8, 6, "Siipiratas", 2.0f, false, false},
        {8, 6, "Ground", 3.0f, false, false},      {8, 5, "Siipiratas", 3.0f, false, false},
        {7, 6, "Siipiratas", 3.0f, false, false},  {8, 6, "Siipiratas", 3.0f, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.world) + "-" + std::to_string(r.level) + " " + r.layer + " " +
                     std::to_string(r.speed) + (r.completed ? " completed" : ""));
        const std::string obstacle = R"({"name": "obstacle", "layer": ")" + std::string(r.layer) +
                                     R"(", "position": [3.2, 10], "components": [{"type": "Rigidbody",
            "bodyType": "static"}, {"type": "BoxCollider", "size": [1, 4]}]})";
        Level(Prefab("Truck", "truck", 30, 0) + ", " + Prefab("Drone", "drone", 0, 10) + ", " + obstacle,
              {"drone", "truck"}, r.world, r.level);
        auto& drone = *Get<DroneScript>("drone");
        Tm().LevelCompleted = r.completed;
        // Fly into the obstacle at a steady speed.
        for (int i = 0; i < 40; ++i) {
            if (drone.rb->position().x < 1.0f) drone.rb->SetVelocity({r.speed, 0.0f});
            Steps(1);
        }
        EXPECT_EQ(drone.IsDestroyed, r.destroyed);
        EXPECT_EQ(Cam().CameraIsShaking, r.destroyed);
        const auto* sprite = drone.gameObject()->GetComponent<hy::SpriteRenderer>();
        EXPECT_EQ(sprite->enabled(), !r.destroyed);
        if (!r.destroyed) continue;
        // Dark and loose: the drone's and the hook's sprites and colliders, the wire and its
        // joint are off, the rotors gone; no vehicle has the input.
        EXPECT_FALSE(drone.gameObject()->GetComponent<hy::Collider>()->enabled());
        EXPECT_FALSE(drone.Grab->GetComponent<hy::SpriteRenderer>()->enabled());
        EXPECT_FALSE(drone.Grab->GetComponent<hy::Collider>()->enabled());
        EXPECT_FALSE(drone.LRWire->enabled());
        EXPECT_FALSE(drone.DJ2D->enabled());
        EXPECT_FALSE(drone.propelScript1->gameObject()->activeSelf());
        EXPECT_FALSE(drone.propelScript2->gameObject()->activeSelf());
        EXPECT_FALSE(drone.InputEnabled || Car("truck").InputEnabled);
        // A second hit does nothing more: the input stays where the player put it.
        Car("truck").InputEnabled = true;
        const float shake = Cam().ShakeTime;
        hy::Collision again;
        again.otherObject = Find("obstacle");
        again.other = again.otherObject->GetComponent<hy::Collider>();
        again.relativeVelocity = {5.0f, 0.0f};
        drone.OnCollisionEnter(again);
        EXPECT_TRUE(Car("truck").InputEnabled);
        EXPECT_FLOAT_EQ(Cam().ShakeTime, shake);
        Frames(40, kReplayDt);
        EXPECT_TRUE(Shown("DlgFail")) << "the shake ends in the fail dialog";
    }
}

// The rotor pictures run 0, 1, 2, 3, 3, 2, 1, 0, 1, ... one picture at a time.
TEST_F(CraneDroneTest, RotorPicturesRunBackAndForth) {
    Level(Prefab("Drone", "drone", 0, 8), {"drone"});
    auto& rotor = *Get<DroneScript>("drone")->propelScript1;
    ASSERT_EQ(rotor.propelSprites.size(), 4u);
    auto shown = [&rotor] {
        int index = -1, count = 0;
        for (size_t i = 0; i < rotor.propelSprites.size(); ++i)
            if (rotor.propelSprites[i]->enabled()) index = static_cast<int>(i), ++count;
        return count == 1 ? index : -1;
    };
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        seen.push_back(shown());
        Frames(1, kReplayDt);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 1, 2, 3, 3}));
}

// The older crane winds from the touch flags on every platform (the keys do nothing),
// between 0.5 and 12, only while its InputEnabled is set; its two wires follow their ends.
TEST_F(CraneDroneTest, OlderCraneWindsFromTheRightPanelOnly) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "not enabled");
        Level(Prefab("Truck", "truck", 30, 0) + R"(, {"prefab": "CraneOld", "name": "old", "position": [0, 0],
                  "set": {"CraneScript_002Dold": {"InputEnabled": )" + std::string(enabled ? "true" : "false") + "}}}",
              {"truck"});
        auto& old = *Get<game::CraneScript_002Dold>("old");
        hy::DistanceJoint* wire = old.DJ2D1.Get();
        ASSERT_TRUE(wire && old.TouchManager && old.LapTimeManager);
        const float d0 = Wire(wire);
        Keys({"w", "s"}, true);
        Steps(5);
        EXPECT_FLOAT_EQ(Wire(wire), d0) << "keys do nothing";
        Keys({"w", "s"}, false);
        Tm().BtnRightPanelDownTouched = true;
        Steps(300);
        if (!enabled) {
            EXPECT_FLOAT_EQ(Wire(wire), d0);
            continue;
        }
        EXPECT_GE(Wire(wire), 12.0f);
        EXPECT_LT(Wire(wire), 12.0f + 0.06f + 1e-4f);
        Tm().BtnRightPanelDownTouched = false;
        Tm().BtnRightPanelUpTouched = true;
        Steps(300);
        EXPECT_LE(Wire(wire), 0.5f);
        EXPECT_GT(Wire(wire), 0.5f - 0.06f - 1e-4f);
        for (auto [line, start, end] : {std::tuple{old.LRWire1, old.WireStartPosition1, old.WireEndPosition1},
                                        std::tuple{old.LRWire2, old.WireStartPosition2, old.WireEndPosition2}}) {
            ASSERT_GE(line->points.size(), 2u);
            EXPECT_NEAR(line->points[0].x, X(start), 1e-4);
            EXPECT_NEAR(line->points[1].y, Y(end), 1e-4);
        }
    }
}

// The shipped test levels played the way the headless runner plays them (1/30 s a frame).
class TestLevelReplay : public CraneDroneTest {
protected:
    void Play(const std::string& name, const std::function<void()>& eachFrame) {
        hy::Replay replay;
        std::string error;
        ASSERT_TRUE(hy::Replay::ReadFile(HAULYARD_SOURCE_DIR "/data/replays/" + name + ".replay", replay, error))
            << error;
        ASSERT_TRUE(app_->EnterScene(replay.scene, error)) << error;
        app_->SetEventSource([&replay](int64_t frame, std::vector<hy::InputEvent>& out) { replay.EventsFor(frame, out); });
        while (hy::Time::frameCount < 2400 && !Tm().LevelCompleted) {
            app_->RunFrame(1.0f / 30.0f);
            eachFrame();
        }
    }
};

// The crane picks up the crate, carries it high and sets it down in the truck's bed and
// lets go; its twin does the same with the second crate once the truck has come over.
TEST_F(TestLevelReplay, CranesLoadBothCratesIntoTheTruck) {
    float highest[2] = {0, 0};
    bool carried[2] = {false, false};
    Play("TestCrane", [&] {
        const char* cranes[] = {"crane", "craneFlipped"};
        const char* crates[] = {"crate", "crate2"};
        for (int i = 0; i < 2; ++i) {
            if (!Car(cranes[i]).ItemIsGrabbed) continue;
            carried[i] = true;
            highest[i] = std::max(highest[i], Find(crates[i])->transform().Position().y);
        }
    });
    ASSERT_TRUE(Tm().LevelCompleted) << "the goal is reached";
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(carried[i]);
        EXPECT_GT(highest[i], 4.0f) << "lifted over the truck's cab";
    }
    EXPECT_FALSE(Car("crane").ItemIsGrabbed || Car("craneFlipped").ItemIsGrabbed) << "both crates let go";
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(11));
}

// The drone takes the crate, carries it over the wall, sets it down in the bed and lets
// go; the truck drives it to the goal.
TEST_F(TestLevelReplay, DroneCarriesTheCrateOverTheWall) {
    float overWall = 0.0f;
    bool released = false;
    Play("TestDrone", [&] {
        const auto& drone = *Get<DroneScript>("drone");
        const hy::Vec3 crate = Find("crate")->transform().Position();
        if (drone.ItemIsGrabbed && std::fabs(crate.x - Find("Wall")->transform().Position().x) < 0.6f)
            overWall = std::max(overWall, crate.y);
        if (drone.ItemIsGrabbed) released = false;
        else if (overWall > 0.0f) released = true;
    });
    ASSERT_TRUE(Tm().LevelCompleted) << "the goal is reached";
    EXPECT_GT(overWall, 3.0f + 0.5f) << "the crate passed over the 3 m wall";
    EXPECT_TRUE(released);
    EXPECT_FALSE(Get<DroneScript>("drone")->IsDestroyed);
}

}  // namespace

// The overload guard: a hook caught under a beam while the winch winds up, and a hook
// caught behind a post while the trolley drives on. Unguarded, winding up the caught
// hook tears the wire and throws the trolley off the jib within seconds (the bodies fly
// off to infinity); guarded, the motors give up: the trolley stays on its track, the
// wire stays whole, and the guard lets go once the control is let go.
TEST_F(CraneDroneTest, OverloadGuardGivesUpBeforeAJointTears) {
    struct Trap {
        const char* what;
        const char* scenery;  // collider entries of a static object
        float trolleyTo;      // where the trolley carries the lowered hook first
        const char* pull;     // the control that then pulls on the caught hook
    };
    const Trap traps[] = {
        {"hook under a beam, winding up", R"({"type": "BoxCollider", "size": [6, 0.6], "offset": [12, 4.3]})", 12.0f,
         "w"},
        {"hook behind a post under a roof, trolley driving on",
         R"({"type": "BoxCollider", "size": [0.4, 3.5], "offset": [9, 1.75]},
            {"type": "BoxCollider", "size": [1.4, 0.5], "offset": [8.5, 3.75]})",
         7.0f, "d"},
    };
    for (const Trap& t : traps) {
        SCOPED_TRACE(t.what);
        hy::Input::Reset();
        Level(Prefab("CraneWithHook", "crane", 0, 0) +
                  R"(, {"name": "Trap", "layer": "Ground", "components": [{"type": "Rigidbody", "bodyType": "static"}, )" +
                  t.scenery + "]}",
              {"crane"});
        auto& crane = *Get<CraneWithHookBaseScript>("crane");
        const float trackY = Y(crane.Arm3);
        const auto stretch = [&] {
            return (crane.WireEndPosition->transform().Position().xy() -
                    crane.WireStartPosition->transform().Position().xy())
                       .Length() -
                   crane.DJ2D->distance;
        };
        // Lower the hook near the ground, carry it where it gets caught, let it settle.
        Keys({"s"}, true);
        Steps(115);
        Keys({"s"}, false);
        Keys({"d"}, true);
        while (X(crane.Arm3) < t.trolleyTo) Steps(1);
        Keys({"d"}, false);
        Steps(90);
        EXPECT_FALSE(crane.Overloaded()) << "a free hook never trips the guard";
        // Pull on the caught hook for 15 s.
        bool tripped = false;
        float worstStretch = 0.0f, worstOffTrack = 0.0f;
        Keys({t.pull}, true);
        for (int i = 0; i < 450; ++i) {
            Steps(1);
            tripped = tripped || crane.Overloaded();
            worstStretch = std::max(worstStretch, stretch());
            worstOffTrack = std::max(worstOffTrack, std::fabs(Y(crane.Arm3) - trackY));
        }
        EXPECT_TRUE(tripped);
        EXPECT_LT(worstStretch, 0.3f) << "the wire holds";
        EXPECT_LT(worstOffTrack, 0.02f) << "the trolley stays on the jib";
        EXPECT_TRUE(std::isfinite(X(crane.Grab)) && std::fabs(X(crane.Grab) - 9.0f) < 4.0f) << "the hook is still caught";
        EXPECT_LT(std::fabs(crane.sliderArm3->jointSpeed()), 0.05f) << "the motors have given up";
        // Let go: the guard resets, and the trolley drives back the other way.
        Keys({t.pull}, false);
        Steps(30);
        EXPECT_FALSE(crane.Overloaded());
        const float before = X(crane.Arm3);
        Keys({"a"}, true);
        Steps(20);
        Keys({"a"}, false);
        EXPECT_LT(X(crane.Arm3), before - 0.5f) << "the crane works again";
    }
}

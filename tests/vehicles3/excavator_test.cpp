// The excavators with grab, hook, telescopic arm and wrecking ball and their flipped twins,
// from their shipped prefabs: wiring, every control to its motor and sign (touch flag and
// key), both controls of a joint held, no input, the handbrake, the level tuning rows, the
// wrecking ball's rope and the telescope's hook lamp.
#include <cmath>
#include <string>
#include <vector>

#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/excavator_hook.h"
#include "game/vehicles/excavator_telescope.h"
#include "game/vehicles/excavator_wrecking_ball.h"
#include "game/vehicles/hook_grab.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace vehicles3 {
namespace {

using game::testing::Flag;

using game::ExcavatorBaseScript;
using TM = game::TouchManagerScript;

enum class Kind { Grab, Hook, Telescope, WreckingBall };

// Each class: its prefab, the scene object name its hook grab looks up, Id, kind and the
// motor speed its three "up" controls give (boom, stick or tube, end piece or rope).
struct Excavator {
    const char* prefab;
    const char* name;
    int32_t id;
    Kind kind;
    float forward;  // +1 faces right
    float arm1Up, arm2Up, grabUp;
};
const Excavator kExcavators[] = {
    {"ExcavatorWithGrab", "excavator", 4, Kind::Grab, +1, -12, -20, -30},
    {"ExcavatorWithGrabFlipped", "excavator", 17, Kind::Grab, -1, +12, +20, -30},
    {"ExcavatorWithHook", "excavatorWithHook", 5, Kind::Hook, +1, -9, -15, -25},
    {"ExcavatorWithHookFlipped", "vFlippedExcavatorWithHook", 18, Kind::Hook, -1, +15, +15, -25},
    {"ExcavatorWithTelescope", "excavatorWithTelescope", 6, Kind::Telescope, +1, -12, -1.6f, -30},
    {"ExcavatorWithTelescopeFlipped", "vFlippedExcavatorWithTelescope", 19, Kind::Telescope, -1, +12, -1.6f, -30},
    {"ExcavatorWithWreckingBall", "excavatorWithWreckingBall", 7, Kind::WreckingBall, +1, -15, -140, -0.05f},
    {"ExcavatorWithWreckingBallFlipped", "vFlippedExcavatorWithWreckingBall", 20, Kind::WreckingBall, -1, +15, -140,
     -0.05f},
};

// The controls of one joint: touch flags and keys of "up" and "down".
struct Pair {
    Flag up, down;
    const char* upKey;
    const char* downKey;
};
constexpr Pair kBoom{&TM::BtnLeftPanelUpTouched, &TM::BtnLeftPanelDownTouched, "w", "s"};
constexpr Pair kPadUpDown{&TM::BtnCircleUpTouched, &TM::BtnCircleDownTouched, "up", "down"};
constexpr Pair kPadRightLeft{&TM::BtnCircleRightTouched, &TM::BtnCircleLeftTouched, "right", "left"};

// Which pair works joint 0 (boom), 1 (stick, tube) and 2 (end piece, rope).
const Pair& PairOf(Kind kind, int joint) {
    if (joint == 0) return kBoom;
    const bool wrecking = kind == Kind::WreckingBall;
    return (joint == 1) != wrecking ? kPadUpDown : kPadRightLeft;
}

class ExcavatorControlsTest : public game::testing::VehicleFixture {
protected:
    ExcavatorBaseScript& Enter1(const Excavator& e, int world = 0, int level = 0) {
        Enter({{e.prefab, e.name, 0, 0}}, {.world = world, .level = level});
        auto* ex = Get<ExcavatorBaseScript>(e.name);
        EXPECT_NE(ex, nullptr);
        return *ex;
    }
    // The motor speed of joint 0..2 now; the rope's change over the last step for the
    // wrecking ball's joint 2.
    float Speed(ExcavatorBaseScript& ex, Kind kind, int joint) {
        switch (joint) {
            case 0: return ex.hingeArm1->motor().motorSpeed;
            case 1:
                if (kind == Kind::Telescope)
                    return static_cast<game::ExcavatorWithTelescopeBaseScript&>(ex).sliderArm2->motor().motorSpeed;
                return ex.hingeArm2->motor().motorSpeed;
            default:
                if (kind == Kind::WreckingBall) return Rope(ex) - ropeBefore_;
                return ex.hingeGrab->motor().motorSpeed;
        }
    }
    static float Rope(ExcavatorBaseScript& ex) {
        return static_cast<game::ExcavatorWithWreckingBallBaseScript&>(ex).DJ2D->distance;
    }
    void Step(ExcavatorBaseScript& ex, Kind kind) {
        if (kind == Kind::WreckingBall) ropeBefore_ = Rope(ex);
        Frames(1);
    }
    float ropeBefore_ = 0.0f;
};

TEST_F(ExcavatorControlsTest, PrefabsWireThemselvesUp) {
    for (const Excavator& e : kExcavators) {
        SCOPED_TRACE(e.prefab);
        ExcavatorBaseScript& ex = Enter1(e);
        EXPECT_EQ(ex.Id, e.id);
        EXPECT_EQ(ex.CameraTarget.Get(), ex.Car.Get());
        ASSERT_TRUE(ex.rb);
        ASSERT_EQ(ex.Wheels.size(), 2u);
        EXPECT_GT(e.forward * (ex.Wheels[0]->transform().Position().x - ex.Wheels[1]->transform().Position().x), 0)
            << "wheel 0 is the front wheel";
        EXPECT_TRUE(ex.InputEnabled);
        ASSERT_TRUE(ex.hingeArm1);
        EXPECT_EQ(static_cast<bool>(ex.hingeArm2), e.kind != Kind::Telescope);
        EXPECT_EQ(static_cast<bool>(ex.hingeGrab), e.kind != Kind::WreckingBall);
        EXPECT_NEAR(ex.rb->centerOfMass().x, ex.CenterOfMass->transform().LocalPosition().x, 1e-4);
        Frames(3);
        EXPECT_NEAR(ex.RimFrontWheel->transform().Position().x, ex.Wheels[0]->transform().Position().x, 1e-4);
        if (e.kind == Kind::Grab) {
            EXPECT_EQ(dynamic_cast<game::HookVehicle*>(&ex), nullptr) << "the grab excavator holds by shape only";
            continue;
        }
        // The hook (or ball) is on the "hook" layer with the tag "hook", and its hook grab
        // found this vehicle by the scene object name.
        auto* hv = dynamic_cast<game::HookVehicle*>(&ex);
        ASSERT_NE(hv, nullptr);
        ASSERT_EQ(hv->HookGrabObject(), ex.Grab.Get());
        EXPECT_EQ(ex.Grab->layer(), hy::Layers::IndexOf("hook"));
        EXPECT_EQ(ex.Grab->tag(), "hook");
        auto* member = ex.Grab->GetComponent<game::HookGrabBaseScript>();
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->ParentScript.Get(), &ex);
        EXPECT_EQ(hv->HookContactFlag() != nullptr, e.kind == Kind::WreckingBall);
    }
}

// Every control of every class: the touch flag (any platform: a finger or the mouse on
// the pad) and the key (keyboard) of "up" and "down" give the row's speed and its opposite; both held leave the down speed;
// nothing held stops every motor. Drive: left adds positive wheel spin, right negative.
TEST_F(ExcavatorControlsTest, ControlsSetMotorSpeedsAndSigns) {
    for (const Excavator& e : kExcavators) {
        SCOPED_TRACE(e.prefab);
        ExcavatorBaseScript& ex = Enter1(e);
        const float up[3] = {e.arm1Up, e.arm2Up, e.grabUp};
        for (int joint = 0; joint < 3; ++joint) {
            SCOPED_TRACE(joint);
            const Pair& p = PairOf(e.kind, joint);
            struct Case {
                bool touch;
                std::vector<std::string> keys;
                std::vector<Flag> flags;
                float expected;
            };
            const Case cases[] = {
                {true, {}, {p.up}, up[joint]},
                {true, {}, {p.down}, -up[joint]},
                {false, {p.upKey}, {}, up[joint]},
                {false, {p.downKey}, {}, -up[joint]},
                {false, {p.upKey, p.downKey}, {}, -up[joint]},  // both held: down stands
                {true, {}, {p.up, p.down}, -up[joint]},
                {false, {}, {p.up}, up[joint]},  // the mouse on a pad works beside the keys
                {false, {}, {}, 0.0f},
            };
            for (const Case& c : cases) {
                Hold(c.touch, c.keys, c.flags);
                Step(ex, e.kind);
                EXPECT_NEAR(Speed(ex, e.kind, joint), c.expected, 1e-4)
                    << (c.touch ? "touch" : "keys") << " " << c.keys.size() << "/" << c.flags.size();
                // The other joints stay still.
                for (int other = 0; other < 3; ++other) {
                    if (other != joint) {
                        EXPECT_NEAR(Speed(ex, e.kind, other), 0.0f, 1e-4) << other;
                    }
                }
            }
        }
        const float spin0 = ex.Wheels[0]->GetComponent<hy::Rigidbody>()->angularVelocity();
        Hold(false, {"a"}, {});
        Frames(2);
        EXPECT_GT(ex.Wheels[0]->GetComponent<hy::Rigidbody>()->angularVelocity(), spin0) << "left: positive torque";
        Hold(true, {}, {&TM::BtnRightTouched});
        Frames(6);
        EXPECT_LT(ex.Wheels[0]->GetComponent<hy::Rigidbody>()->angularVelocity(), 0.0f) << "right: negative torque";
    }
}

// The motors turn the parts the way the buttons point, in both twins: boom "up" raises the
// stick's pivot, the stick or tube "up" reaches out, the end piece's "right" turns it
// counter-clockwise; the wrecking ball's stick "right" swings the sheave to the right and
// its rope "up" shortens the rope.
TEST_F(ExcavatorControlsTest, PartsMoveTheWayTheButtonsPoint) {
    for (const Excavator& e : kExcavators) {
        SCOPED_TRACE(e.prefab);
        ExcavatorBaseScript& ex = Enter1(e);
        Frames(10);
        auto pos = [](const hy::Ref<hy::GameObject>& o) { return o->transform().Position().xy(); };
        const float bodyX = pos(ex.Car).x;

        const float stickY = pos(ex.Arm2).y;
        Hold(false, {"w"}, {});
        Frames(20);

        EXPECT_GT(pos(ex.Arm2).y, stickY + 0.1f) << "boom up";

        ReleaseAll();
        Frames(5);
        if (e.kind == Kind::WreckingBall) {
            hy::GameObject* sheave = ex.Arm2->FindChild("RopeStart");
            const float x0 = sheave->transform().Position().x;
            Hold(false, {"right"}, {});
            Frames(10);
            EXPECT_GT(sheave->transform().Position().x, x0 + 0.2f) << "stick right";
            const float rope = Rope(ex);
            Hold(false, {"up"}, {});
            Frames(3);
            EXPECT_NEAR(Rope(ex), rope - 0.15f, 1e-3) << "rope up: 0.05 m a step";
            continue;
        }
        const float reach = e.forward * (pos(ex.Grab).x - bodyX);
        Hold(false, {"up"}, {});
        Frames(20);
        EXPECT_GT(e.forward * (pos(ex.Grab).x - bodyX), reach + 0.2f) << "stick or tube out";

        ReleaseAll();
        Frames(5);
        const float turn = ex.Grab->transform().Rotation();
        Hold(false, {"right"}, {});
        Frames(15);
        EXPECT_GT(ex.Grab->transform().Rotation(), turn + 3.0f) << "end piece right: counter-clockwise";
    }
}

// Without input every arm motor stops (after the goal too) and the wheels lock during play;
// an active vehicle that is switched off stops at once.
TEST_F(ExcavatorControlsTest, NoInputStopsEveryMotor) {
    for (const Excavator& e : kExcavators) {
        SCOPED_TRACE(e.prefab);
        ExcavatorBaseScript& ex = Enter1(e);
        Hold(false, {"w", "up", "right"}, {});
        Frames(2);
        ASSERT_NE(ex.hingeArm1->motor().motorSpeed, 0.0f);
        ex.InputEnabled = false;
        Step(ex, e.kind);
        for (int joint = 0; joint < 3; ++joint) EXPECT_EQ(Speed(ex, e.kind, joint), 0.0f) << joint;
        for (const auto& w : ex.Wheels) EXPECT_EQ(w->GetComponent<hy::Rigidbody>()->constraints(), hy::kFreezeRotation);
        // After the goal the same: the arm stays still.
        ex.InputEnabled = true;
        Frames(1);
        ASSERT_NE(ex.hingeArm1->motor().motorSpeed, 0.0f);
        Tm().LevelCompleted = true;
        ex.InputEnabled = false;
        Frames(1);
        EXPECT_EQ(ex.hingeArm1->motor().motorSpeed, 0.0f);
    }
}

// The handbrake toggle on the grab and telescope excavators (once per press; driving
// releases it); the hook and wrecking-ball excavators have none.
TEST_F(ExcavatorControlsTest, HandbrakeOnlyWhereTheClassHasOne) {
    for (const Excavator& e : kExcavators) {
        SCOPED_TRACE(e.prefab);
        ExcavatorBaseScript& ex = Enter1(e);
        const bool has = e.kind == Kind::Grab || e.kind == Kind::Telescope;
        Hold(true, {}, {});
        Tm().BtnHandbrakePressed();
        Frames(5);
        EXPECT_EQ(ex.HandbrakeIsOn, has);
        Tm().BtnHandbrakeReleased();
        if (!has) continue;
        EXPECT_EQ(ex.TouchIdCheckHandbrake, Tm().TouchIdHandbrake);
        for (const auto& w : ex.Wheels) EXPECT_EQ(w->GetComponent<hy::Rigidbody>()->constraints(), hy::kFreezeRotation);
        Tm().BtnLeftPressed();
        Frames(1);
        EXPECT_FALSE(ex.HandbrakeIsOn) << "driving releases it";
        Tm().BtnLeftReleased();
    }
}

// Creation values and every level tuning row; a level not in a table keeps the creation
// values, and a row of one twin does not touch the other.
TEST_F(ExcavatorControlsTest, LevelTuningRows) {
    struct Row {
        const char* prefab;
        int world, level;
        float topSpeed, torque, arm1, arm2, grab;
    };
    const Row rows[] = {
        {"ExcavatorWithGrab", 1, 1, 6, 90, 12, 20, 30},
        {"ExcavatorWithGrab", 3, 12, 5, 200, 12, 20, 30},
        {"ExcavatorWithGrab", 4, 10, 6, 90, 12, 20, 30},
        {"ExcavatorWithGrabFlipped", 3, 12, 6, 90, 12, 20, 30},
        {"ExcavatorWithGrabFlipped", 4, 10, 6, 75, 9, 13, 30},
        {"ExcavatorWithGrabFlipped", 5, 6, 6, 80, 10, 15, 35},
        {"ExcavatorWithGrabFlipped", 7, 11, 6, 80, 12, 17, 37},
        {"ExcavatorWithGrabFlipped", 9, 3, 6, 75, 10, 15, 35},
        {"ExcavatorWithGrabFlipped", 9, 11, 6, 90, 11, 17, 35},
        {"ExcavatorWithHook", 1, 1, 6, 100, 9, 15, 25},
        {"ExcavatorWithHook", 7, 10, 6, 100, 9, 15, 25},
        {"ExcavatorWithHookFlipped", 1, 1, 6, 100, 15, 15, 25},
        {"ExcavatorWithHookFlipped", 7, 10, 6, 90, 12, 12, 22},
        {"ExcavatorWithTelescope", 1, 1, 6, 100, 12, 1.6f, 30},
        {"ExcavatorWithTelescope", 8, 12, 6, 100, 9, 1.2f, 22},
        {"ExcavatorWithTelescopeFlipped", 8, 12, 6, 100, 9, 1.2f, 22},
        {"ExcavatorWithTelescopeFlipped", 8, 11, 6, 100, 12, 1.6f, 30},
        {"ExcavatorWithWreckingBall", 1, 1, 7, 160, 15, 140, 0.05f},
        {"ExcavatorWithWreckingBallFlipped", 6, 7, 7, 160, 15, 140, 0.05f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.prefab) + " " + std::to_string(r.world) + "-" + std::to_string(r.level));
        const char* name = "car";
        for (const Excavator& e : kExcavators)
            if (std::string(e.prefab) == r.prefab) name = e.name;
        Enter({{r.prefab, name, 0, 0}}, {.world = r.world, .level = r.level});
        auto& ex = *Get<ExcavatorBaseScript>(name);
        EXPECT_FLOAT_EQ(ex.TopSpeed, r.topSpeed);
        EXPECT_FLOAT_EQ(ex.Torque, r.torque);
        EXPECT_FLOAT_EQ(ex.BrakeForce, 0.75f);
        EXPECT_FLOAT_EQ(ex.torqueMult, 1.0f);
        EXPECT_FLOAT_EQ(ex.SpeedArm1, r.arm1);
        EXPECT_FLOAT_EQ(ex.SpeedArm2, r.arm2);
        EXPECT_FLOAT_EQ(ex.SpeedGrab, r.grab);
    }
}

// The wrecking ball's rope: winding in stops at the shortest rope, paying out at the
// longest, and paying out does nothing while the ball touches anything (winding in still
// works); the hook contact flag follows the ball's contacts, and any exit clears it.
TEST_F(ExcavatorControlsTest, WreckingBallRopeBoundsAndContactFlag) {
    using game::ExcavatorWithWreckingBallBaseScript;
    Enter({{"ExcavatorWithWreckingBall", "excavatorWithWreckingBall", 0, 0}});
    auto& wb = *Get<ExcavatorWithWreckingBallBaseScript>("excavatorWithWreckingBall");
    Frames(10);
    ASSERT_FALSE(wb.GrabIsCollidingPreventDistanceMovement) << "the ball hangs free at rest";

    Hold(false, {"up"}, {});
    Frames(60);
    EXPECT_FLOAT_EQ(wb.DJ2D->distance, ExcavatorWithWreckingBallBaseScript::kShortestRope);

    // Paying out lowers the ball onto the ground, where the rope stops.
    Hold(false, {"down"}, {});
    for (int i = 0; i < 200 && !wb.GrabIsCollidingPreventDistanceMovement; ++i) Frames(1);
    ASSERT_TRUE(wb.GrabIsCollidingPreventDistanceMovement) << "the ball reached the ground";
    Frames(60);  // it settles there
    ASSERT_TRUE(wb.GrabIsCollidingPreventDistanceMovement);
    const float resting = wb.DJ2D->distance;
    Frames(20);
    EXPECT_FLOAT_EQ(wb.DJ2D->distance, resting) << "no paying out while the ball touches the ground";
    EXPECT_LT(resting, ExcavatorWithWreckingBallBaseScript::kLongestRope);
    Hold(false, {"up"}, {});
    Frames(1);
    EXPECT_NEAR(wb.DJ2D->distance, resting - 0.05f, 1e-4) << "winding in still works";
    Frames(15);
    EXPECT_FALSE(wb.GrabIsCollidingPreventDistanceMovement) << "lifted off: the exit cleared the flag";

    // Paying out stops at the longest rope (the ball lies on the ground, its flag cleared
    // by hand: no new contact enter raises it again).
    Hold(false, {"down"}, {});
    for (int i = 0; i < 100 && !wb.GrabIsCollidingPreventDistanceMovement; ++i) Frames(1);
    ASSERT_TRUE(wb.GrabIsCollidingPreventDistanceMovement);
    wb.GrabIsCollidingPreventDistanceMovement = false;
    Frames(120);
    EXPECT_FLOAT_EQ(wb.DJ2D->distance, ExcavatorWithWreckingBallBaseScript::kLongestRope);

    // Any exit clears the flag, even while another collider still touches the ball.
    auto* member = wb.Grab->GetComponent<game::HookGrabBaseScript>();
    hy::Collision c;
    member->OnCollisionEnter(c);
    member->OnCollisionEnter(c);
    EXPECT_TRUE(wb.GrabIsCollidingPreventDistanceMovement);
    member->OnCollisionExit(c);
    EXPECT_FALSE(wb.GrabIsCollidingPreventDistanceMovement);
}

// The telescope's hook lamp: on while an item is within the hook's reach and nothing hangs
// on it, off otherwise.
TEST_F(ExcavatorControlsTest, TelescopeLampShowsAnItemInReach) {
    Enter({{"ExcavatorWithTelescope", "excavatorWithTelescope", 0, 0}, {"Crate1Light", "crate", 30, 0.5f}},
          {.items = {"crate"}});
    auto& ex = *Get<game::ExcavatorWithTelescopeBaseScript>("excavatorWithTelescope");
    auto* sensor = ex.Grab->GetComponentInChildren<game::SensorTelescopeHookScript>();
    ASSERT_NE(sensor, nullptr);
    ASSERT_TRUE(sensor->Lamp);
    Frames(2);
    EXPECT_EQ(sensor->Lamp->color, sensor->LampOff);
    // Bring the crate right under the hook.
    const hy::Vec2 hookPoint = ex.Grab->transform().TransformPoint({0.0f, -1.1f});
    Find("crate")->transform().SetPosition(hy::Vec2{hookPoint.x, hookPoint.y - 0.6f});
    Frames(2);
    EXPECT_GT(sensor->ItemsInReach, 0);
    EXPECT_EQ(sensor->Lamp->color, sensor->LampOn);
    ex.ItemIsGrabbed = true;
    Frames(1);
    EXPECT_EQ(sensor->Lamp->color, sensor->LampOff) << "off while something hangs on the hook";
    ex.ItemIsGrabbed = false;
    Find("crate")->transform().SetPosition(hy::Vec2{30.0f, 0.5f});
    Frames(3);
    EXPECT_EQ(sensor->ItemsInReach, 0);
    EXPECT_EQ(sensor->Lamp->color, sensor->LampOff);
}

}  // namespace
}  // namespace vehicles3

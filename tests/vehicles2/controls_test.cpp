// The part controls of the forklift, tractor, bulldozer and caterpillar loader: one table
// per family over both twins, from held keys (keyboard) and button flags (touch) to the
// joint motors' speeds; without input; and the level tuning rows.
#include <cmath>
#include <string>
#include <vector>

#include "game/vehicles/bulldozer.h"
#include "game/vehicles/caterpillar.h"
#include "game/vehicles/forklift.h"
#include "game/vehicles/tractor.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace vehicles2 {
namespace {

using game::testing::Flag;

using TM = game::TouchManagerScript;

// A held control: its key on the keyboard and, per twin, its touch flag.
struct Control {
    const char* key;
    Flag unflipped, flipped;
};

struct ControlCase {
    const char* what;
    std::vector<int> held;  // indices into the family's controls
    float first, second;    // expected speeds of the family's two motors, unflipped
    float firstFlipped, secondFlipped;
};

class ControlsTest : public game::testing::VehicleFixture {
protected:
    // Runs every case twice, from the keyboard and from touch flags, and checks both
    // motors after one physics step; `speeds` reads the two motor speeds of the vehicle.
    template <class Vehicle, class Speeds>
    void CheckControls(const char* prefab, const std::vector<Control>& controls, const std::vector<ControlCase>& cases,
                       Speeds speeds) {
        const bool flipped = std::string(prefab).find("Flipped") != std::string::npos;
        Enter({{prefab, "car", 0, 0}});
        for (bool touch : {false, true}) {
            for (const ControlCase& c : cases) {
                SCOPED_TRACE(std::string(prefab) + (touch ? " touch: " : " keys: ") + c.what);
                std::vector<std::string> keys;
                std::vector<Flag> flags;
                for (int i : c.held) {
                    const Control& control = controls[static_cast<size_t>(i)];
                    keys.push_back(control.key);
                    flags.push_back(flipped ? control.flipped : control.unflipped);
                }
                Hold(touch, keys, flags);
                Frames(1);
                auto [first, second] = speeds(*Get<Vehicle>("car"));
                EXPECT_FLOAT_EQ(first, flipped ? c.firstFlipped : c.first);
                EXPECT_FLOAT_EQ(second, flipped ? c.secondFlipped : c.second);
            }
        }
    }
};

float Speed(const hy::Ref<hy::HingeJoint>& j) { return j->motor().motorSpeed; }

// Every class exists by its name, with its catalogue number and creation constants, and
// finds its joints, gears and camera target in the prefab.
TEST_F(ControlsTest, PrefabsWireThemselvesUp) {
    struct Case {
        const char* prefab;
        const char* script;
        int32_t id;
        float topSpeed, torque, brakeForce;
        size_t wheels;
    };
    const Case cases[] = {
        {"Forklift", "ForkliftScript", 8, 4.5f, 80, 0.8f, 2},
        {"ForkliftFlipped", "ForkliftFlippedScript", 21, 4.5f, 80, 0.8f, 2},
        {"Tractor", "TractorScript", 10, 6, 100, 0.8f, 2},
        {"TractorFlipped", "TractorFlippedScript", 23, 6, 100, 0.8f, 2},
        {"Bulldozer", "BulldozerScript", 1, 4, 40, 0.8f, 4},
        {"BulldozerFlipped", "BulldozerFlippedScript", 14, 4, 40, 0.8f, 4},
        {"Caterpillar", "CaterpillarScript", 2, 5, 35, 0.85f, 4},
        {"CaterpillarFlipped", "CaterpillarFlippedScript", 15, 5, 35, 0.85f, 4},
        {"Trailer", "TrailerScript", 27, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Enter({{c.prefab, "car", 0, 0}});
        auto* car = Get<game::BaseCarScript>("car");
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(std::string(car->TypeName()), c.script);
        EXPECT_EQ(car->Id, c.id);
        EXPECT_FLOAT_EQ(car->TopSpeed, c.topSpeed);
        EXPECT_FLOAT_EQ(car->Torque, c.torque);
        EXPECT_FLOAT_EQ(car->BrakeForce, c.brakeForce);
        EXPECT_EQ(car->Wheels.size(), c.wheels);
        ASSERT_TRUE(car->rb);
        EXPECT_EQ(car->CameraTarget.Get(), car->Car.Get());
        EXPECT_NEAR(car->rb->centerOfMass().x, car->CenterOfMass->transform().LocalPosition().x, 1e-4);
        if (auto* f = Get<game::ForkliftBaseScript>("car")) {
            EXPECT_TRUE(f->sliderLift);
        }
        if (auto* t = Get<game::TractorBaseScript>("car")) {
            EXPECT_TRUE(t->hingeArm && t->hingeGrab);
        }
        if (auto* b = Get<game::BulldozerBaseScript>("car")) {
            EXPECT_TRUE(b->hingeHook && b->hingeGrab);
            EXPECT_FLOAT_EQ(b->HookRotDir * b->GrabRotDir * b->GearRotDir, 1.0f);
            EXPECT_FLOAT_EQ(b->torqueInc, 0.4f);
        }
        if (auto* k = Get<game::CaterpillarBaseScript>("car")) {
            EXPECT_TRUE(k->hingeArm && k->hingeGrab);
            EXPECT_TRUE(k->GearFront && k->GearRear && k->GearUp);
        }
    }
}

// Forklift: w/s or the right panel pair; up -LiftSpeed (raises), down +LiftSpeed, both:
// down; neither or no input: the fork stops.
TEST_F(ControlsTest, ForkliftLiftFromKeysAndFlags) {
    const std::vector<Control> controls = {{"w", &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelUpTouched},
                                           {"s", &TM::BtnRightPanelDownTouched, &TM::BtnRightPanelDownTouched}};
    const std::vector<ControlCase> cases = {
        {"up", {0}, -1, 0, -1, 0}, {"down", {1}, 1, 0, 1, 0}, {"both", {0, 1}, 1, 0, 1, 0}, {"neither", {}, 0, 0, 0, 0}};
    for (const char* prefab : {"Forklift", "ForkliftFlipped"}) {
        CheckControls<game::ForkliftBaseScript>(prefab, controls, cases,
                           [](game::ForkliftBaseScript& f) { return std::pair{f.sliderLift->motor().motorSpeed, 0.0f}; });
        // A key on a touch platform does nothing; on the keyboard the pad (the mouse on
        // it) works as well as the key.
        Hold(true, {"w"}, {});
        Frames(1);
        EXPECT_FLOAT_EQ(Get<game::ForkliftBaseScript>("car")->sliderLift->motor().motorSpeed, 0.0f);
        Hold(false, {}, {&TM::BtnRightPanelUpTouched});
        Frames(1);
        EXPECT_LT(Get<game::ForkliftBaseScript>("car")->sliderLift->motor().motorSpeed, 0.0f);
    }
}

// The fork really moves: a negative speed raises it, no input stops it where it is, and
// the motor keeps its maximum force.
TEST_F(ControlsTest, ForkRisesAndStopsWithoutInput) {
    for (const char* prefab : {"Forklift", "ForkliftFlipped"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "car", 0, 0}});
        auto* f = Get<game::ForkliftBaseScript>("car");
        const float force = f->sliderLift->motor().maxMotorTorque;
        Frames(10);
        const float y0 = f->Lift->transform().Position().y;
        Hold(false, {"w"}, {});
        Frames(40);
        const float raised = f->Lift->transform().Position().y;
        EXPECT_GT(raised, y0 + 0.6f) << "up raises the fork at about 1 m/s";
        f->InputEnabled = false;
        Frames(1);
        EXPECT_FLOAT_EQ(f->sliderLift->motor().motorSpeed, 0.0f);
        EXPECT_FLOAT_EQ(f->sliderLift->motor().maxMotorTorque, force);
        Frames(30);
        EXPECT_NEAR(f->Lift->transform().Position().y, raised, 0.05f) << "the motor holds the fork";
        for (const auto& w : f->Wheels) EXPECT_EQ(w->GetComponent<hy::Rigidbody>()->constraints(), hy::kFreezeRotation);
        f->InputEnabled = true;
        Hold(false, {"w", "s"}, {});
        Frames(20);
        EXPECT_LT(f->Lift->transform().Position().y, raised - 0.2f) << "both held lower the fork";
    }
}

// Tractor: arm on w/s, grab on up/down; the unflipped tractor takes them from the second
// right pair (arm) and the first (grab), the flipped one the other way round.
TEST_F(ControlsTest, TractorArmAndGrabFromKeysAndFlags) {
    const std::vector<Control> controls = {
        {"w", &TM::BtnRightPanelUp2Touched, &TM::BtnRightPanelUpTouched},
        {"s", &TM::BtnRightPanelDown2Touched, &TM::BtnRightPanelDownTouched},
        {"up", &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelUp2Touched},
        {"down", &TM::BtnRightPanelDownTouched, &TM::BtnRightPanelDown2Touched},
    };
    const std::vector<ControlCase> cases = {
        {"arm up", {0}, -20, 0, 20, 0},
        {"arm down", {1}, 20, 0, -20, 0},
        {"arm both", {0, 1}, 20, 0, -20, 0},
        {"grab up", {2}, 0, -30, 0, 35},
        {"grab down", {3}, 0, 30, 0, -25},
        {"grab both", {2, 3}, 0, 30, 0, -25},
        {"arm up and grab up", {0, 2}, -20, -30, 20, 35},
        {"neither", {}, 0, 0, 0, 0},
    };
    for (const char* prefab : {"Tractor", "TractorFlipped"}) {
        CheckControls<game::TractorBaseScript>(prefab, controls, cases,
                           [](game::TractorBaseScript& t) { return std::pair{Speed(t.hingeArm), Speed(t.hingeGrab)}; });
        auto* t = Get<game::TractorBaseScript>("car");
        Hold(false, {"w", "up"}, {});
        Frames(1);
        t->InputEnabled = false;
        Frames(1);
        EXPECT_FLOAT_EQ(Speed(t->hingeArm), 0.0f) << prefab << ": no input stops the arm";
        EXPECT_FLOAT_EQ(Speed(t->hingeGrab), 0.0f) << prefab << ": and the grab";
    }
}

// Caterpillar loaders: arm on w/s or the left panel, bucket on up/down or the right
// panel, for both twins; the flipped one turns both the other way.
TEST_F(ControlsTest, CaterpillarArmAndBucketFromKeysAndFlags) {
    const std::vector<Control> controls = {
        {"w", &TM::BtnLeftPanelUpTouched, &TM::BtnLeftPanelUpTouched},
        {"s", &TM::BtnLeftPanelDownTouched, &TM::BtnLeftPanelDownTouched},
        {"up", &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelUpTouched},
        {"down", &TM::BtnRightPanelDownTouched, &TM::BtnRightPanelDownTouched},
    };
    const std::vector<ControlCase> cases = {
        {"arm up", {0}, -14, 0, 14, 0},     {"arm down", {1}, 14, 0, -14, 0}, {"arm both", {0, 1}, 14, 0, -14, 0},
        {"bucket up", {2}, 0, -25, 0, 25},  {"bucket down", {3}, 0, 25, 0, -25},
        {"bucket both", {2, 3}, 0, 25, 0, -25}, {"neither", {}, 0, 0, 0, 0},
    };
    for (const char* prefab : {"Caterpillar", "CaterpillarFlipped"}) {
        CheckControls<game::CaterpillarBaseScript>(prefab, controls, cases,
                           [](game::CaterpillarBaseScript& k) { return std::pair{Speed(k.hingeArm), Speed(k.hingeGrab)}; });
        auto* k = Get<game::CaterpillarBaseScript>("car");
        Hold(false, {"w", "up"}, {});
        Frames(1);
        k->InputEnabled = false;
        Frames(1);
        EXPECT_FLOAT_EQ(Speed(k->hingeArm), 0.0f) << prefab << ": no input stops the arm";
        EXPECT_FLOAT_EQ(Speed(k->hingeGrab), 0.0f) << prefab << ": and the bucket";
    }
}

// Bulldozers: hook on up/down, blade on w/s; the unflipped one takes the hook from the
// left panel and the blade from the right, the flipped one the other way round.
TEST_F(ControlsTest, BulldozerHookAndBladeFromKeysAndFlags) {
    const std::vector<Control> controls = {
        {"up", &TM::BtnLeftPanelUpTouched, &TM::BtnRightPanelUpTouched},
        {"down", &TM::BtnLeftPanelDownTouched, &TM::BtnRightPanelDownTouched},
        {"w", &TM::BtnRightPanelUpTouched, &TM::BtnLeftPanelUpTouched},
        {"s", &TM::BtnRightPanelDownTouched, &TM::BtnLeftPanelDownTouched},
    };
    // (first: hook, second: blade; a released blade is locked with speed 0)
    const std::vector<ControlCase> cases = {
        {"hook up", {0}, 40, 0, -40, 0},     {"hook down", {1}, -40, 0, 40, 0},  {"hook both", {0, 1}, -40, 0, 40, 0},
        {"blade up", {2}, 0, -60, 0, 60},    {"blade down", {3}, 0, 60, 0, -60}, {"blade both", {2, 3}, 0, 60, 0, -60},
        {"hook up and blade down", {0, 3}, 40, 60, -40, -60}, {"neither", {}, 0, 0, 0, 0},
    };
    for (const char* prefab : {"Bulldozer", "BulldozerFlipped"}) {
        CheckControls<game::BulldozerBaseScript>(prefab, controls, cases,
                           [](game::BulldozerBaseScript& b) { return std::pair{Speed(b.hingeHook), Speed(b.hingeGrab)}; });
    }
}

// The blade hold: while a blade control is held the blade is free within -25..25 and
// driven; released, it is locked at the angle where it was let go; the next press frees it.
TEST_F(ControlsTest, BladeLocksWhereReleasedAndNextPressFreesIt) {
    for (const char* prefab : {"Bulldozer", "BulldozerFlipped"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "car", 0, 0}});
        auto* b = Get<game::BulldozerBaseScript>("car");
        hy::HingeJoint& blade = *b->hingeGrab;
        // The first step with input and no blade control already locks it where it is.
        EXPECT_TRUE(b->ComeHereOnlyOnce);
        EXPECT_FLOAT_EQ(blade.limits().min, b->CurrentGrabAngle);
        EXPECT_FLOAT_EQ(blade.limits().max, b->CurrentGrabAngle);

        Hold(false, {"w"}, {});
        Frames(1);
        EXPECT_FALSE(b->ComeHereOnlyOnce);
        EXPECT_FLOAT_EQ(blade.limits().min, -25.0f);
        EXPECT_FLOAT_EQ(blade.limits().max, 25.0f);
        Frames(8);
        const float moved = blade.jointAngle();
        EXPECT_GT(std::fabs(moved), 4.0f) << "the blade turns while held";
        EXPECT_LE(std::fabs(moved), 26.5f);

        Hold(false, {}, {});
        Frames(1);
        const float locked = b->CurrentGrabAngle;
        EXPECT_TRUE(b->ComeHereOnlyOnce);
        EXPECT_NEAR(locked, moved, 2.0f) << "locked where it was let go";
        EXPECT_FLOAT_EQ(blade.limits().min, locked);
        EXPECT_FLOAT_EQ(blade.limits().max, locked);
        EXPECT_FLOAT_EQ(blade.motor().motorSpeed, 0.0f);
        // Driving about does not move a locked blade, and the lock is not taken again.
        Hold(false, {"d"}, {});
        Frames(40);
        EXPECT_FLOAT_EQ(b->CurrentGrabAngle, locked);
        EXPECT_FLOAT_EQ(blade.limits().min, locked);
        EXPECT_NEAR(blade.jointAngle(), locked, 1.0f);

        Hold(false, {"s"}, {});
        Frames(1);
        EXPECT_FALSE(b->ComeHereOnlyOnce);
        EXPECT_FLOAT_EQ(blade.limits().min, -25.0f);
        EXPECT_FLOAT_EQ(blade.limits().max, 25.0f);
        Frames(60);
        EXPECT_LE(std::fabs(blade.jointAngle()), 26.5f) << "free only within -25..25 (the motor presses a little past)";
        EXPECT_GT(std::fabs(blade.jointAngle() - locked), 4.0f);
    }
}

// A bulldozer that loses input keeps its hook and blade motors at their last speeds, and
// the blade hold does not run without input.
TEST_F(ControlsTest, BulldozerWithoutInputKeepsItsMotors) {
    for (const char* prefab : {"Bulldozer", "BulldozerFlipped"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "car", 0, 0}});
        auto* b = Get<game::BulldozerBaseScript>("car");
        Hold(false, {"up", "s"}, {});
        Frames(1);
        const float hook = Speed(b->hingeHook), blade = Speed(b->hingeGrab);
        ASSERT_NE(hook, 0.0f);
        ASSERT_NE(blade, 0.0f);
        b->InputEnabled = false;
        Hold(false, {}, {});
        Frames(20);
        EXPECT_FLOAT_EQ(Speed(b->hingeHook), hook);
        EXPECT_FLOAT_EQ(Speed(b->hingeGrab), blade);
        EXPECT_FALSE(b->ComeHereOnlyOnce) << "no lock without input";
        EXPECT_FLOAT_EQ(b->hingeGrab->limits().max, 25.0f);
        for (const auto& w : b->Wheels) EXPECT_EQ(w->GetComponent<hy::Rigidbody>()->constraints(), hy::kFreezeRotation);
    }
}

// Level tuning, before the first frame: each twin's own rows; part speeds show in the
// motors ("up" held: the first part's speed, "down": the second's).
TEST_F(ControlsTest, LevelTuningRows) {
    struct Case {
        const char* prefab;
        int world, level;
        float topSpeed, torque, brakeForce;
        float firstUp;   // motor speed of the first part with its "up" control held
        float secondUp;  // the same for the second part
    };
    const Case cases[] = {
        {"Forklift", 9, 12, 4.5f, 80, 0.8f, -1, 0},          // the unflipped forklift has no rows
        {"Forklift", 4, 7, 4.5f, 80, 0.8f, -1, 0},
        {"ForkliftFlipped", 9, 12, 4.5f, 70, 0.8f, -1, 0},
        {"ForkliftFlipped", 4, 7, 4.5f, 60, 0.85f, -1, 0},
        {"ForkliftFlipped", 4, 10, 4.5f, 60, 0.85f, -1, 0},
        {"ForkliftFlipped", 4, 8, 4.5f, 80, 0.8f, -1, 0},    // not a tuned level
        {"Tractor", 6, 9, 5, 100, 0.75f, -16, -24},
        {"Tractor", 6, 8, 6, 100, 0.8f, -20, -30},
        {"TractorFlipped", 6, 9, 6, 100, 0.8f, 20, 35},      // the flipped tractor has no rows
        {"Caterpillar", 4, 10, 5, 35, 0.85f, -14, -25},
        {"Caterpillar", 6, 12, 5, 35, 0.85f, -12, -18},
        {"Caterpillar", 6, 11, 5, 25, 0.85f, -12, -18},
        {"Caterpillar", 6, 8, 5, 30, 0.85f, -12, -18},
        {"Caterpillar", 7, 10, 5, 35, 0.85f, -12, -18},
        {"Caterpillar", 7, 1, 5, 35, 0.85f, -13, -19},
        {"Caterpillar", 9, 9, 5, 35, 0.85f, -13, -22},
        {"Caterpillar", 9, 7, 5, 28, 0.85f, -13, -22},
        {"Caterpillar", 9, 5, 5, 35, 0.85f, -14, -25},       // a row of the flipped twin only
        {"CaterpillarFlipped", 9, 9, 5, 35, 0.85f, 13, 20},
        {"CaterpillarFlipped", 9, 5, 5, 35, 0.85f, 12, 18},
        {"CaterpillarFlipped", 6, 8, 5, 30, 0.85f, 12, 18},
        {"CaterpillarFlipped", 6, 11, 5, 25, 0.85f, 12, 18},
        {"CaterpillarFlipped", 4, 7, 5, 20, 0.85f, 10, 18},
        {"CaterpillarFlipped", 7, 1, 5, 35, 0.85f, 14, 25},  // a row of the unflipped twin only
        {"Bulldozer", 6, 9, 4, 40, 0.8f, 40, -60},           // bulldozers have no rows
        {"BulldozerFlipped", 6, 9, 4, 40, 0.8f, -40, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " W" + std::to_string(c.world) + "L" + std::to_string(c.level));
        Enter({{c.prefab, "car", 0, 0}}, {.world = c.world, .level = c.level});
        auto* car = Get<game::BaseCarScript>("car");
        EXPECT_FLOAT_EQ(car->TopSpeed, c.topSpeed);
        EXPECT_FLOAT_EQ(car->Torque, c.torque);
        EXPECT_FLOAT_EQ(car->BrakeForce, c.brakeForce);
        float first = 0, second = 0;
        if (auto* f = Get<game::ForkliftBaseScript>("car")) {
            Hold(false, {"w"}, {});
            Frames(1);
            first = f->sliderLift->motor().motorSpeed;
        } else if (auto* t = Get<game::TractorBaseScript>("car")) {
            Hold(false, {"w", "up"}, {});
            Frames(1);
            first = Speed(t->hingeArm);
            second = Speed(t->hingeGrab);
        } else if (auto* k = Get<game::CaterpillarBaseScript>("car")) {
            Hold(false, {"w", "up"}, {});
            Frames(1);
            first = Speed(k->hingeArm);
            second = Speed(k->hingeGrab);
        } else if (auto* b = Get<game::BulldozerBaseScript>("car")) {
            Hold(false, {"up", "w"}, {});
            Frames(1);
            first = Speed(b->hingeHook);
            second = Speed(b->hingeGrab);
        }
        EXPECT_FLOAT_EQ(first, c.firstUp);
        EXPECT_FLOAT_EQ(second, c.secondUp);
    }
}

// Left and right drive every family by the base pattern: right moves the vehicle to +x,
// left to -x, whichever way it faces; with neither the vehicle coasts to a stop.
TEST_F(ControlsTest, EveryFamilyDrivesBothWays) {
    for (const char* prefab : {"Forklift", "ForkliftFlipped", "Tractor", "TractorFlipped", "Bulldozer",
                               "BulldozerFlipped", "Caterpillar", "CaterpillarFlipped"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "car", 0, 0}});
        auto* car = Get<game::BaseCarScript>("car");
        Frames(10);
        const float x0 = car->rb->position().x;
        Hold(false, {"d"}, {});
        Frames(50);
        const float x1 = car->rb->position().x;
        EXPECT_GT(x1, x0 + 0.6f);
        EXPECT_LE(car->rb->velocity().x, car->TopSpeed + 0.5f);
        Hold(false, {"a"}, {});
        Frames(100);
        EXPECT_LT(car->rb->position().x, x1 - 0.6f);
        EXPECT_LT(std::fabs(car->rb->rotation()), 10.0f) << "stays on its wheels";
    }
}

// The decorative gears turn by -vx degrees each physics step (bulldozers: times
// GearRotDir), with or without input.
TEST_F(ControlsTest, TrackGearsTurnWithTheBodysSpeed) {
    for (const char* prefab : {"Bulldozer", "BulldozerFlipped", "Caterpillar", "CaterpillarFlipped"}) {
        for (bool input : {true, false}) {
            SCOPED_TRACE(std::string(prefab) + (input ? " with input" : " without input"));
            Enter({{prefab, "car", 0, 30}});  // in the air: nothing touches it for a step
            auto* car = Get<game::TrackedVehicleScript>("car");
            const bool bulldozer = std::string(prefab).find("Bulldozer") != std::string::npos;
            car->GearRotDir = 2.0f;  // only the bulldozers use it
            car->InputEnabled = input;
            const hy::GameObject* gears[] = {car->GearUp.Get(), car->GearFront.Get(), car->GearRear.Get()};
            for (float vx : {3.0f, -1.5f}) {
                car->rb->SetVelocity({vx, 0.0f});
                float before[3];
                for (int i = 0; i < 3; ++i) before[i] = gears[i]->transform().LocalRotation();
                Frames(1);
                const float turn = -vx * (bulldozer ? 2.0f : 1.0f);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(std::remainder(gears[i]->transform().LocalRotation() - before[i] - turn, 360.0f), 0.0f,
                                1e-3)
                        << i;
            }
        }
    }
}

}  // namespace
}  // namespace vehicles2

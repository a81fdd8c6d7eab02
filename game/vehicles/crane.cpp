/*
 * Moves a trolley and winds a hook wire from the player's controls, with a guard that eases the
 * wire when it is pulled too hard. A control step reads the flags, lets CheckOverload decide what
 * is held back, then runs the trolley and the wire; that order makes a trip take effect in the
 * same step. The trolley's speed and the wire's length live in their joints, while the guard keeps
 * its smoothed tension and held-back directions between steps. A second, simpler crane at the end
 * only winds one wire and draws two.
 */
#include "game/vehicles/crane.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/controls/controls.h"
#include "game/level/level_registry.h"
#include "game/vehicles/crane_wire.h"
#include "game/vehicles/part_vehicle.h"
#include "platform/app/app.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {
namespace {

// Empty braces leave a value unset. At 0.025 per step the wire winds at 1.25 m/s instead of 3 m/s;
// 0.04 gives 2 m/s.
constexpr CraneTuningRow kCraneTuning[] = {
    {2, Levels(12), 16, {}},
    {6, Levels(12), {}, 0.025f},
    {7, Levels(9), {}, 0.04f},
    {8, Levels(11), {}, 0.025f},
};
constexpr CraneTuningRow kCraneFlippedTuning[] = {
    {6, Levels(12), {}, 0.025f},
};

constexpr int32_t kWireDistanceAtStart = 21;

}  // namespace

const CraneTraits kCraneWithHookTraits{vehicle_id::kCraneWithHook, kCraneTuning};
const CraneTraits kCraneWithHookFlippedTraits{vehicle_id::kCraneWithHook + vehicle_id::kFlippedOffset,
                                          kCraneFlippedTuning};

CraneWithHookScript::CraneWithHookScript() : CraneWithHookBaseScript(kCraneWithHookTraits) {}
CraneWithHookFlippedScript::CraneWithHookFlippedScript() : CraneWithHookBaseScript(kCraneWithHookFlippedTraits) {}

void CraneWithHookBaseScript::Describe(hy::Fields& f) {
    BaseCarScript::Describe(f);
    f.Field("Arm3", Arm3);
    f.Field("Grab", Grab);
    f.Field("LRWire", LRWire);
    f.Field("WireStartPosition", WireStartPosition);
    f.Field("WireEndPosition", WireEndPosition);
    f.Field("DJ2D", DJ2D);
}

void CraneWithHookBaseScript::OnCreate() {
    BaseCarScript::OnCreate();
    Id = traits_.id;
    HorizontalSpeed = 5.0f;
    HookMovementSpeed = 0.06f;
    horizontalSpeedInc = 0.2f;
    CameraTarget = Grab;
    sliderArm3 = Arm3 ? Arm3->GetComponent<hy::SliderJoint>() : nullptr;
}

void CraneWithHookBaseScript::OnStart() {
    WireDistance = kWireDistanceAtStart;
    const int32_t world = World(), level = Level();
    // The loop does not stop at a match, so a later matching row would win for the values it sets.
    // World 2 level 12 gets a wire limit of 16 and keeps the 0.06 winding step from OnCreate.
    for (const CraneTuningRow& row : traits_.tuning) {
        if (!RowMatches(row.world, row.levels, world, level)) continue;
        if (row.wireDistance) WireDistance = *row.wireDistance;
        if (row.hookMovementSpeed) HookMovementSpeed = *row.hookMovementSpeed;
    }
}

void CraneWithHookBaseScript::OnFrame() { DrawWire(LRWire.Get(), WireStartPosition.Get(), WireEndPosition.Get()); }

void CraneWithHookBaseScript::DisableAllMovements() { SetMotorSpeed(sliderArm3.Get(), 0.0f); }

void CraneWithHookBaseScript::StepWithInput() {
    const Controls* tm = TouchManager();
    Left = ReadControl(tm && tm->BtnLeftTouched, "a");
    Right = ReadControl(tm && tm->BtnRightTouched, "d");
    Up = ReadControl(tm && tm->BtnRightPanelUpTouched, "w");
    Down = ReadControl(tm && tm->BtnRightPanelDownTouched, "s");
    CheckOverload();
    MoveTrolley();
    hy::DistanceJoint* wire = DJ2D.Get();
    // CheckOverload sets overloaded_ only when DJ2D exists, so wire is not null in this branch.
    // With a wire set to 5 m, a step of 0.06 and ends 5.3 m apart, the new length is 5.3; with
    // ends 5.02 m apart it is 5.06. WindWire is skipped, so its length limit and contact block do
    // not apply here.
    if (overloaded_) {
        // Pay out instead of winding: the caught hook is let down until the wire eases.
        wire->SetDistance(std::max(wire->distance + HookMovementSpeed, WireLength()));
        return;
    }
    WindWire(wire, Up && !winchHeldBack_, Down, GrabIsCollidingPreventDistanceMovement, HookMovementSpeed,
             static_cast<float>(WireDistance));
}

void CraneWithHookBaseScript::CheckOverload() {
    overloaded_ = false;
    if (const hy::DistanceJoint* wire = DJ2D.Get()) {
        const hy::Vec2 f = wire->reactionForce();
        // Moves a tenth of the way to the current tension. Starting from 0, a steady 5000 N reads
        // 500, then 950, and passes 4000 on the sixteenth step, while a single 20000 N jolt reads
        // only 2000.
        wireTension_ += kTensionSmoothing * (std::hypot(f.x, f.y) - wireTension_);
        // The stretch test is not smoothed, so it trips at once. If a wire end is missing,
        // WireLength returns 0 and only the tension can trip the guard.
        overloaded_ = wireTension_ > kOverloadTension || WireLength() - wire->distance > kOverloadStretch;
    }
    if (overloaded_) {
        winchHeldBack_ = true;
        if (sliderArm3) {
            const float s = sliderArm3->motor().motorSpeed;
            // The direction must be read before the motor is zeroed. On later tripped steps the
            // motor may already be at 0, and the check then keeps the direction recorded earlier
            // instead of losing it.
            if (s != 0.0f) trolleyHeldBack_ = s > 0.0f ? 1 : -1;
            SetMotorSpeed(sliderArm3.Get(), 0.0f);
        }
    }
    // Letting go of a control that the guard holds back frees it again.
    if ((trolleyHeldBack_ > 0 && !Left) || (trolleyHeldBack_ < 0 && !Right)) trolleyHeldBack_ = 0;
    // Releasing "up" during an overload is not enough: the winch stays held back until the guard
    // has also cleared.
    if (!overloaded_ && !Up) winchHeldBack_ = false;
}

float CraneWithHookBaseScript::WireLength() const {
    if (!WireStartPosition || !WireEndPosition) return 0.0f;
    // Measured in the plane, ignoring depth. This is the real gap between the ends, which can
    // differ from the length set on the joint.
    return (WireEndPosition->transform().Position().xy() - WireStartPosition->transform().Position().xy()).Length();
}

void CraneWithHookBaseScript::MoveTrolley() {
    hy::SliderJoint* slider = sliderArm3.Get();
    if (!slider) return;
    // The speed lives in the motor between steps; each part reads it afresh, so holding
    // both directions below the limits leaves it unchanged.
    const auto speed = [slider] { return slider->motor().motorSpeed; };
    // A direction held back by the overload guard does not push (see Overloaded).
    const bool left = Left && trolleyHeldBack_ <= 0, right = Right && trolleyHeldBack_ >= 0;
    // From rest, steps of 0.2 reach 5 m/s in about 25 physics steps. The limit is tested before
    // the increment, so the speed can end slightly above it.
    if (left && speed() < HorizontalSpeed) SetMotorSpeed(slider, speed() + horizontalSpeedInc);
    if (right && speed() > -HorizontalSpeed) SetMotorSpeed(slider, speed() - horizontalSpeedInc);
    // This tests the raw controls, so a held-back direction that is still pressed does not count
    // as released. A released trolley at 5 m/s goes to 4.5, then 4.05, and so on; once at or below
    // 1 it is set to 0, since decay alone would only creep towards zero.
    if (!Left && !Right) {
        const float s = speed();
        SetMotorSpeed(slider, std::fabs(s) > kTrolleyStopSpeed ? s * kTrolleyDecay : 0.0f);
    }
}

// The older crane -------------------------------------------------------------------

void CraneScript_002Dold::Describe(hy::Fields& f) {
    f.Field("InputEnabled", InputEnabled);
    f.Field("DJ2D1", DJ2D1);
    f.Field("LRWire1", LRWire1);
    f.Field("LRWire2", LRWire2);
    f.Field("WireStartPosition1", WireStartPosition1);
    f.Field("WireEndPosition1", WireEndPosition1);
    f.Field("WireStartPosition2", WireStartPosition2);
    f.Field("WireEndPosition2", WireEndPosition2);
}

void CraneScript_002Dold::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager"))
        LapTimeManager = ltm->GetComponent<LevelRegistry>();
    if (hy::GameObject* tm = hy::FindObject("TouchManager")) TouchManager = tm->GetComponent<Controls>();
}

void CraneScript_002Dold::OnPhysicsStep() {
    if (!InputEnabled) return;
    const Controls* tm = TouchManager.Get();
    Up = tm && tm->BtnRightPanelUpTouched;
    Down = tm && tm->BtnRightPanelDownTouched;
    hy::DistanceJoint* wire = DJ2D1.Get();
    // The logging lambda and both winding branches dereference wire, so this check has to come
    // before them.
    if (!wire) return;
    const auto logLength = [wire](const char* what) {
        std::ostringstream line;
        line << what << wire->distance;
        hy::Log::Info(line.str());
    };
    if (Up) {
        logLength("up: ");
        // The length is logged before this test, so holding "up" at the limit keeps logging
        // without winding. A wire at 0.51 still shortens once, to 0.45.
        if (wire->distance > kShortest) wire->SetDistance(wire->distance - kStep);
    }
    if (Down) {
        logLength("down: ");
        if (wire->distance < kLongest) wire->SetDistance(wire->distance + kStep);
    }
}

void CraneScript_002Dold::OnFrame() {
    DrawWire(LRWire1.Get(), WireStartPosition1.Get(), WireEndPosition1.Get());
    DrawWire(LRWire2.Get(), WireStartPosition2.Get(), WireEndPosition2.Get());
}

}  // namespace game

/*
 * Turns the held hook and blade controls into hinge motor speeds and blade limits.
 * ReadPartControls stores the four flags and MoveParts acts on them, with the row choosing touch
 * buttons and motor signs. The hook only has its motor set, while the blade also switches between
 * a free range and a single locked angle.
 */
#include "game/vehicles/bulldozer.h"

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"

namespace game {
namespace {
using TM = Controls;

// The blade's limits are written every step it is held; only a change reaches the joint.
void SetLimitsIfChanged(hy::HingeJoint& hinge, hy::JointLimits limits) {
    const hy::JointLimits now = hinge.limits();
    if (now.min != limits.min || now.max != limits.max) hinge.SetLimits(limits);
}
}  // namespace

// Pointers to members name the buttons without needing a Controls object; they are applied to the
// level's own one at each read.
const BulldozerRow kBulldozerRow{
    {vehicle_id::kBulldozer, 4.0f, 40.0f, 0.8f, true},
    &TM::BtnLeftPanelUpTouched, &TM::BtnLeftPanelDownTouched,
    &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched,
    +1.0f, -1.0f};

// Panels and signs are both swapped, so hook "up" gives -1 * 40 * 1 = -40 here.
const BulldozerRow kBulldozerFlippedRow{
    {vehicle_id::kBulldozer + vehicle_id::kFlippedOffset, 4.0f, 40.0f, 0.8f, true},
    &TM::BtnRightPanelUpTouched, &TM::BtnRightPanelDownTouched,
    &TM::BtnLeftPanelUpTouched, &TM::BtnLeftPanelDownTouched,
    -1.0f, +1.0f};

BulldozerScript::BulldozerScript() : BulldozerBaseScript(kBulldozerRow) {}
BulldozerFlippedScript::BulldozerFlippedScript() : BulldozerBaseScript(kBulldozerFlippedRow) {}

void BulldozerBaseScript::Describe(hy::Fields& f) {
    TrackedVehicleScript::Describe(f);
    f.Field("Hook", Hook);
}

void BulldozerBaseScript::OnCreate() {
    TrackedVehicleScript::OnCreate();
    HookRotDir = GrabRotDir = GearRotDir = 1.0f;
    hingeHook = Hook ? Hook->GetComponent<hy::HingeJoint>() : nullptr;
}

void BulldozerBaseScript::DisableAllMovements() { TrackedVehicleScript::DisableAllMovements(); }

void BulldozerBaseScript::ReadPartControls() {
    const Controls* tm = TouchManager();
    // Without a touch manager the touch flag is false, and the key alone can still work the part.
    HookUp = ReadControl(tm && tm->*row_.hookUp, "up");
    HookDown = ReadControl(tm && tm->*row_.hookDown, "down");
    GrabUp = ReadControl(tm && tm->*row_.grabUp, "w");
    GrabDown = ReadControl(tm && tm->*row_.grabDown, "s");
}

void BulldozerBaseScript::MoveParts() {
    const float hook = row_.hookUpSign * kHookSpeed * HookRotDir;
    SetMotorSpeed(hingeHook.Get(), UpDownSpeed(HookUp, HookDown, hook, -hook));

    hy::HingeJoint* blade = hingeGrab.Get();
    if (GrabUp || GrabDown) {
        // Rearms the lock branch below for the next release.
        ComeHereOnlyOnce = false;
        // The limits must open first, since the last release may have left both at one angle,
        // where the motor could not turn the blade.
        if (blade) SetLimitsIfChanged(*blade, {-kBladeFreeLimit, kBladeFreeLimit});
        const float speed = row_.bladeUpSign * kBladeSpeed * GrabRotDir;
        SetMotorSpeed(blade, UpDownSpeed(GrabUp, GrabDown, speed, -speed));
    } else if (!ComeHereOnlyOnce) {
        // Released: lock the blade where the player let go.
        ComeHereOnlyOnce = true;
        if (blade) {
            // Read once per release: let go at 12 degrees, both limits become 12. Reading it every
            // step would let any small drift become the new lock angle.
            CurrentGrabAngle = blade->jointAngle();
            SetLimitsIfChanged(*blade, {CurrentGrabAngle, CurrentGrabAngle});
        }
        SetMotorSpeed(blade, 0.0f);
    }
}

}  // namespace game

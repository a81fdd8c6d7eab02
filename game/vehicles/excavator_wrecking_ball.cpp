/*
 * Reuses the shared arm code with different controls and a rope in place of the end piece's hinge.
 * The shared step hands the signed rope speed to the overridden mover, which changes the length of
 * a distance joint; each frame the drawn wire is set to the positions of its two ends.
 */
#include "game/vehicles/excavator_wrecking_ball.h"

#include <algorithm>

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {
namespace {
using TM = Controls;
// The jib swings with the pad's right/left, the rope winds with its up/down.
const ControlPair kJibControls{&TM::BtnCircleRightTouched, &TM::BtnCircleLeftTouched, "right", "left"};
const ControlPair kRopeControls{&TM::BtnCircleUpTouched, &TM::BtnCircleDownTouched, "up", "down"};
}  // namespace

// The third speed is a length per physics step, not a motor speed: with the sign -1, holding up
// changes the rope by -0.05.
const ExcavatorTraits kExcavatorWithWreckingBallTraits{
    vehicle_id::kExcavatorWithWreckingBall, 7.0f, 160.0f, 0.75f, 15.0f, 140.0f, 0.05f, false,
    kArm1Controls, kJibControls, kRopeControls, -1.0f, -1.0f, -1.0f, {}};
const ExcavatorTraits kExcavatorWithWreckingBallFlippedTraits{
    vehicle_id::kExcavatorWithWreckingBall + vehicle_id::kFlippedOffset, 7.0f, 160.0f, 0.75f, 15.0f, 140.0f, 0.05f,
    false, kArm1Controls, kJibControls, kRopeControls, +1.0f, -1.0f, -1.0f, {}};

ExcavatorWithWreckingBallScript::ExcavatorWithWreckingBallScript()
    : ExcavatorWithWreckingBallBaseScript(kExcavatorWithWreckingBallTraits) {}
ExcavatorWithWreckingBallFlippedScript::ExcavatorWithWreckingBallFlippedScript()
    : ExcavatorWithWreckingBallBaseScript(kExcavatorWithWreckingBallFlippedTraits) {}

void ExcavatorWithWreckingBallBaseScript::Describe(hy::Fields& f) {
    ExcavatorBaseScript::Describe(f);
    f.Field("DJ2D", DJ2D);
    f.Field("LRWire", LRWire);
    f.Field("WireStartPosition", WireStartPosition);
    f.Field("WireEndPosition", WireEndPosition);
}

void ExcavatorWithWreckingBallBaseScript::OnFrame() {
    ExcavatorBaseScript::OnFrame();
    if (!LRWire || !WireStartPosition || !WireEndPosition) return;
    LRWire->SetPosition(0, WireStartPosition->transform().Position().xy());
    LRWire->SetPosition(1, WireEndPosition->transform().Position().xy());
}

void ExcavatorWithWreckingBallBaseScript::MoveGrab(float metresPerStep) {
    hy::DistanceJoint* rope = DJ2D.Get();
    if (!rope || metresPerStep == 0.0f) return;
    // Only paying out is blocked, so the rope can still be wound in while the ball touches
    // something.
    if (metresPerStep > 0.0f && GrabIsCollidingPreventDistanceMovement) return;  // the ball rests on something
    // At 6.48, paying out 0.05 gives 6.53, clamped to 6.5; a further step leaves the length equal
    // and skips the joint update.
    const float length = std::clamp(rope->distance + metresPerStep, kShortestRope, kLongestRope);
    if (length != rope->distance) rope->SetDistance(length);
}

}  // namespace game

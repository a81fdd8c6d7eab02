// The excavator with wrecking ball (Id 7) and its flipped twin (Id 20): the excavator
// family of excavator_grab.h with a short jib (Arm2) at the boom's tip, and a heavy ball
// (Grab) hanging from the jib on a rope (DJ2D, a distance joint whose length is wound).
// The ball breaks concrete blocks it hits hard (BetoniHarkkoExplodingScript watches the
// hits); ExcavatorWithWreckingBallGrabScript / ...FlippedScript on the ball (hook_grab.h)
// raise GrabIsCollidingPreventDistanceMovement while it touches something, which stops the
// rope from being paid out.
//
// Controls (round pad and the left pair): boom "w"/"s", jib "right"/"left" (it swings the
// ball the way the button points, in both twins), rope "up" (wind in) / "down" (pay out).
#pragma once
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/hook_grab.h"

namespace hy {
class DistanceJoint;
class LineStrip;
}  // namespace hy

namespace game {

/// The two wrecking-ball excavators. GrabUp/GrabDown wind the rope in and out by
/// SpeedGrab metres per physics step, between kShortestRope and kLongestRope; paying out
/// does nothing while the ball touches anything.
class ExcavatorWithWreckingBallBaseScript : public ExcavatorBaseScript, public HookVehicle {
public:
    /// Shortest and longest rope, metres.
    static constexpr float kShortestRope = 1.2f, kLongestRope = 6.5f;

    /// The rope from the jib's tip to the ball (scene data); its distance is the rope length.
    hy::Ref<hy::DistanceJoint> DJ2D;
    /// The drawn rope from WireStartPosition (jib tip) to WireEndPosition (ball).
    hy::Ref<hy::LineStrip> LRWire;
    hy::Ref<hy::GameObject> WireStartPosition, WireEndPosition;
    /// The ball touches something: the rope is not paid out (set by the ball's hook grab).
    bool GrabIsCollidingPreventDistanceMovement = false;

    void Describe(hy::Fields& f) override;
    /// Rims, then the drawn rope follows its two ends.
    void OnFrame() override;
    hy::GameObject* HookGrabObject() const override { return Grab.Get(); }
    bool* HookContactFlag() override { return &GrabIsCollidingPreventDistanceMovement; }

protected:
    using ExcavatorBaseScript::ExcavatorBaseScript;
    /// Winds the rope: a negative `metresPerStep` winds it in, a positive one pays it out.
    void MoveGrab(float metresPerStep) override;
};

/// Excavator with wrecking ball: TopSpeed 7, Torque 160, BrakeForce 0.75; boom 15 and
/// jib 140 degrees/s, rope 0.05 m per step (kExcavatorWithWreckingBallTraits). Found by its ball on "excavatorWithWreckingBall".
class ExcavatorWithWreckingBallScript final : public ExcavatorWithWreckingBallBaseScript {
    HY_COMPONENT(ExcavatorWithWreckingBallScript)
public:
    ExcavatorWithWreckingBallScript();
};

/// Flipped wrecking-ball excavator: boom sign reversed; found on "vFlippedExcavatorWithWreckingBall".
class ExcavatorWithWreckingBallFlippedScript final : public ExcavatorWithWreckingBallBaseScript {
    HY_COMPONENT(ExcavatorWithWreckingBallFlippedScript)
public:
    ExcavatorWithWreckingBallFlippedScript();
};

extern const ExcavatorTraits kExcavatorWithWreckingBallTraits;
extern const ExcavatorTraits kExcavatorWithWreckingBallFlippedTraits;

}  // namespace game

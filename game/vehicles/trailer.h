// The trailer (Id 27): a towed vehicle with a load area and no drive of its own, and
// its back door, which latches once it swings to its closed end.
//
// A trailer hitches to a tractor or a truck through the hinge joint on its body (the
// prefab's "Body" HingeJoint, off until a scene switches it on and names the towing
// body as its connectedBody).
#pragma once
#include <cstdint>

#include "game/vehicles/base_car.h"

namespace hy {
class HingeJoint;
}

namespace game {

/// The trailer. Never has input, so it never locks its wheels: it rolls freely behind
/// whatever tows it. Its load area (a LoadAreaScript) reports with Id 27.
class TrailerScript final : public BaseCarScript {
    HY_COMPONENT(TrailerScript)
public:
    /// Rim that follows wheel 0 each frame (scene data).
    hy::Ref<hy::GameObject> RimFrontWheel;

    void Describe(hy::Fields& f) override;
    /// Base creation step, then Id 27; no drive constants.
    void OnCreate() override;
    /// Before the first frame: the body's centre of mass from the CenterOfMass marker.
    void OnStart() override;
    /// A towed vehicle has no per-step work.
    void OnPhysicsStep() override {}
    void OnFrame() override;
};

/// On the back door, whose HingeJoint connects it to the trailer body. The door closes
/// towards the hinge's upper limit ("upperAngle"): a type 0 door from below it (the
/// angle rises as it shuts), a type 1 door from above it (the angle falls as it shuts;
/// its lower limit is then the larger number, as the hinge allows). Within 3 degrees of
/// the upper limit it latches: the lower limit moves to 5 degrees from the upper one
/// (upper - 5 for type 0, upper + 5 for type 1) and the hinge's motor (speed and torque
/// from the scene) switches on to hold it shut. A latched door never opens again; a door
/// of any other type never latches.
class TrailerBackDoorScript : public hy::Behaviour {
    HY_COMPONENT(TrailerBackDoorScript)
public:
    /// 0 or 1, as above (scene data).
    int32_t backDoorType = 0;
    /// The hinge joint of this object; found before the first frame.
    hy::Ref<hy::HingeJoint> HJBackDoor;
    /// The door has latched.
    bool closed = false;

    /// Degrees from the closed end within which the door latches.
    static constexpr float kLatchWindow = 3.0f;
    /// Degrees of play a latched door keeps.
    static constexpr float kLatchedPlay = 5.0f;

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game

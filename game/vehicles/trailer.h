// The trailer (Id 27): a towed vehicle with a load area and no drive of its own, and
// its back door, which latches once it swings to its closed end.
//
// A trailer hitches to a tractor, a truck or another trailer through the hinge joint on
// its body, whose anchor is the drawbar's eye. A scene names the towing vehicle in
// `TowedBy`; before the first frame the trailer moves so that its eye sits on the
// towing body's "Hitch" marker (every towing prefab has one, the trailer at its rear)
// and switches the hinge on. A scene may instead switch the hinge on itself and name the
// connected body, as older scenes do.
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
    /// The vehicle (or trailer) that tows this one; none: not hitched by name.
    hy::Ref<BaseCarScript> TowedBy;

    /// Name of the marker object under a towing body where a drawbar's eye attaches.
    static constexpr const char* kHitchMarker = "Hitch";

    void Describe(hy::Fields& f) override;
    /// Base creation step, then Id 27; no drive constants.
    void OnCreate() override;
    /// Before the first frame: the body's centre of mass from the CenterOfMass marker,
    /// then the hitch to `TowedBy`.
    void OnStart() override;
    /// Moves the trailer onto its towing vehicle's hitch and couples it there; a
    /// trailer towed by a trailer waits for that one to be hitched first. Once only;
    /// false when `TowedBy` is unset or has no hitch marker.
    bool Hitch();
    /// A towed vehicle has no per-step work.
    void OnPhysicsStep() override {}
    void OnFrame() override;

private:
    bool hitched_ = false;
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

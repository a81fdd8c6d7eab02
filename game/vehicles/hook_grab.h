// The hook grab: a small behaviour on a vehicle's hook that hangs an item on the hook
// with a joint added while the game runs, and lets it go on the next press of the grab
// button. The same family carries the hook contact flag, which keeps a hook from being
// lowered while it touches something.
//
// One implementation (HookGrabBaseScript) serves every member; a HookGrabTraits row holds
// what differs: how the vehicle is found, the joint and its anchor, whether the item's
// IsGrabbed follows the hook, whether a release clears the grab button flag, whether the
// member raises the hook contact flag, and whether it attaches at all (the wrecking
// ball's members only raise the flag).
//
// A vehicle with a hook implements HookVehicle next to BaseCarScript:
//
//   class CraneWithHookBaseScript : public BaseCarScript, public HookVehicle {
//       hy::GameObject* HookGrabObject() const override { return Grab.Get(); }
//       bool* HookContactFlag() override { return &GrabIsCollidingPreventDistanceMovement; }
//   };
//
// and puts the member behaviour on the hook object (the one with the hook's Rigidbody,
// whose velocity a released item takes; the hook colliders on it or on children without
// their own body). The hook object should be on the "hook" layer with the tag "hook".
#pragma once
#include <cstdint>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Joint;
class Rigidbody;
struct Collision;
}  // namespace hy

namespace game {

class BaseCarScript;
class LevelRegistry;
class Controls;

/// What a vehicle with a hook offers its hook grab.
class HookVehicle {
public:
    /// The vehicle's `Grab` object, which takes the joint to an attached item (it needs a
    /// Rigidbody). Null: nothing can be attached.
    virtual hy::GameObject* HookGrabObject() const = 0;
    /// The vehicle's `GrabIsCollidingPreventDistanceMovement`, for vehicles whose hook is
    /// not lowered while it touches something; null for the others.
    virtual bool* HookContactFlag() { return nullptr; }

protected:
    ~HookVehicle() = default;
};

/// The joint a hook grab adds between the vehicle's Grab and the item.
enum class HookJointKind { Distance, Hinge };

/// The differences between the hook grab members.
struct HookGrabTraits {
    /// Type name of the vehicle behaviour ("ExcavatorWithHookScript").
    const char* vehicleType;
    /// Scene object that carries it, or null: the parent of the hook grab's own object.
    const char* vehicleObject;
    /// Attaches items (false: the member only keeps the hook contact flag).
    bool attaches;
    HookJointKind joint;
    /// Anchor of the joint on Grab, in Grab's local space, metres.
    hy::Vec2 anchor;
    /// The item's IsGrabbed follows the hook (the telescope).
    bool setsItemIsGrabbed;
    /// A release clears the touch manager's BtnGrabItemTouched, so the held press
    /// attaches nothing more (crane and drone).
    bool clearsGrabFlagOnRelease;
    /// Contact enter raises the vehicle's hook contact flag, contact exit clears it.
    bool contactFlag;
};

/// Common implementation of the hook grab members.
///
/// Attach (each contact stay of the hook's colliders): with the vehicle's input, the grab
/// button held, the other collider on the "Item" layer and nothing on the hook yet, a
/// joint is added from Grab (at the member's anchor) to the item (at the first contact
/// point), ItemIsGrabbed of the vehicle is set and the grab button shows its closed face.
/// The press count at that moment is kept in TouchIdCheck.
///
/// Release (each frame): with the vehicle's input, an item on the hook, the grab button
/// held and a press count other than TouchIdCheck, the joint goes, the item takes the
/// hook's horizontal velocity (keeping its own vertical one) and the button shows its
/// open face. So the press that attaches cannot release; the next one does.
class HookGrabBaseScript : public hy::Behaviour {
public:
    /// Distance of the distance-joint members' joint, metres.
    static constexpr float kDistance = 0.05f;

    /// The level controller and the touch manager; found at creation by the names
    /// "LapTimeManager" and "TouchManager".
    hy::Ref<LevelRegistry> LapTimeManager;
    hy::Ref<Controls> TouchManager;
    /// The vehicle whose hook this is; found at creation (see HookGrabTraits).
    hy::Ref<BaseCarScript> ParentScript;
    /// The item attached last; set when attaching, kept after the release.
    hy::Ref<hy::GameObject> Item;
    /// The grab press count (TouchIdGrabItem) when the item was attached.
    int32_t TouchIdCheck = 0;

    void OnCreate() override;
    /// The release step.
    void OnFrame() override;
    /// The hook contact flag (members with one).
    void OnCollisionEnter(const hy::Collision& c) override;
    /// The attach step.
    void OnCollisionStay(const hy::Collision& c) override;
    /// The hook contact flag (members with one).
    void OnCollisionExit(const hy::Collision& c) override;

    /// The joint added on Grab for the attached item; null while the hook is empty.
    hy::Joint* joint() const;
    /// The vehicle as a hook vehicle; null when ParentScript is gone or has no hook.
    HookVehicle* hookVehicle() const;
    const HookGrabTraits& traits() const { return traits_; }

protected:
    explicit HookGrabBaseScript(const HookGrabTraits& traits) : traits_(traits) {}

private:
    void Attach(const hy::Collision& c);
    void SetContactFlag(bool touching);
    void ShowGrabFace(bool closed) const;
    int LayerItem() const;

    const HookGrabTraits& traits_;
    hy::Ref<hy::Joint> joint_;
    hy::Ref<hy::Rigidbody> itemBody_;
};

#define HY_HOOK_GRAB_CLASS(Name)                     \
    class Name final : public HookGrabBaseScript {   \
        HY_COMPONENT(Name)                           \
    public:                                          \
        Name();                                      \
    };

/// Excavator with hook: distance joint 0.05 at (0, -1.35), vehicle "excavatorWithHook".
HY_HOOK_GRAB_CLASS(ExcavatorWithHookGrabScript)
/// Flipped excavator with hook: the same, vehicle "vFlippedExcavatorWithHook".
HY_HOOK_GRAB_CLASS(ExcavatorWithHookGrabFlippedScript)
/// Telescope: hinge at (0, -1.1), item IsGrabbed; vehicle "excavatorWithTelescope".
HY_HOOK_GRAB_CLASS(ExcavatorWithTelescopeGrabScript)
/// Flipped telescope: hinge at (0, 1.35) (its Grab is turned over), item IsGrabbed;
/// vehicle "vFlippedExcavatorWithTelescope".
HY_HOOK_GRAB_CLASS(ExcavatorWithTelescopeGrabFlippedScript)
/// Crane: hinge at (0, -1.15), clears the grab flag on release, contact flag; the
/// CraneWithHookScript on the parent object.
HY_HOOK_GRAB_CLASS(CraneWithHookGrabScript)
/// Flipped crane: the same with CraneWithHookFlippedScript on the parent object.
HY_HOOK_GRAB_CLASS(CraneWithHookGrabFlippedScript)
/// Drone: hinge at (0, -0.7), clears the grab flag on release, contact flag; the
/// DroneScript on the parent object.
HY_HOOK_GRAB_CLASS(DroneWithHookScript)
/// Wrecking ball: only the contact flag, vehicle "excavatorWithWreckingBall".
HY_HOOK_GRAB_CLASS(ExcavatorWithWreckingBallGrabScript)
/// Flipped wrecking ball: only the contact flag, vehicle "vFlippedExcavatorWithWreckingBall".
HY_HOOK_GRAB_CLASS(ExcavatorWithWreckingBallGrabFlippedScript)
#undef HY_HOOK_GRAB_CLASS

/// Registers the hook grab members with the scene loader.
void RegisterHookGrabComponents();

}  // namespace game

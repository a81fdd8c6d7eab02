// The excavator with telescopic arm (Id 6) and its flipped twin (Id 19): the excavator
// family of excavator_grab.h whose stick is an inner tube (Arm2) that slides out of the
// boom on a motorised SliderJoint, with a hook holder (Grab) hinged at its tip. Items are
// hung on the hook and let go by the hook grab on Grab (ExcavatorWithTelescopeGrabScript /
// ...FlippedScript in hook_grab.h: a hinge joint, the item's IsGrabbed set while it hangs);
// SensorTelescopeHookScript lights the hook's lamp while an item is within its reach.
//
// Controls (round pad with the grab button and the left pair): boom "w"/"s", telescope
// out/in "up"/"down" (Arm2Up extends), hook holder "right"/"left"; handbrake "h".
#pragma once
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/hook_grab.h"

namespace hy {
class Collider;
class SpriteRenderer;
}  // namespace hy

namespace game {

/// The two telescope excavators.
///
/// The slider sits on Arm2 and connects the boom (Arm1), its axis along the boom,
/// pointing out: a negative motor speed slides the tube out (see ExcavatorTraits's
/// arm2UpSign), and the slider's limits are the tube's travel.
class ExcavatorWithTelescopeBaseScript : public ExcavatorBaseScript, public HookVehicle {
public:
    /// The slider joint found at creation on Arm2.
    hy::Ref<hy::SliderJoint> sliderArm2;

    void OnCreate() override;
    hy::GameObject* HookGrabObject() const override { return Grab.Get(); }

protected:
    using ExcavatorBaseScript::ExcavatorBaseScript;
    /// The tube slides at `speed` metres per second.
    void MoveArm2(float speed) override;
};

/// Excavator with telescopic arm: TopSpeed 6, Torque 100, BrakeForce 0.75; boom 12 deg/s,
/// tube 1.6 m/s, hook holder 30 deg/s. Found by its hook grab on "excavatorWithTelescope".
class ExcavatorWithTelescopeScript final : public ExcavatorWithTelescopeBaseScript {
    HY_COMPONENT(ExcavatorWithTelescopeScript)
public:
    ExcavatorWithTelescopeScript();
};

/// Flipped telescope excavator: boom sign reversed; found on "vFlippedExcavatorWithTelescope".
class ExcavatorWithTelescopeFlippedScript final : public ExcavatorWithTelescopeBaseScript {
    HY_COMPONENT(ExcavatorWithTelescopeFlippedScript)
public:
    ExcavatorWithTelescopeFlippedScript();
};

extern const ExcavatorTraits kExcavatorWithTelescopeTraits;
extern const ExcavatorTraits kExcavatorWithTelescopeFlippedTraits;

/// A trigger at the telescope's hook: while an item (a collider on the "Item" layer) is
/// inside it and the hook holds nothing, the hook's lamp shows LampOn, otherwise LampOff,
/// so the player sees when a press of the grab button will take the item.
class SensorTelescopeHookScript : public hy::Behaviour {
    HY_COMPONENT(SensorTelescopeHookScript)
public:
    /// The vehicle (scene data; when empty, the nearest ancestor with a BaseCarScript).
    hy::Ref<BaseCarScript> Vehicle;
    /// The lamp drawing and its two colours (scene data).
    hy::Ref<hy::SpriteRenderer> Lamp;
    hy::Color LampOn{0.35f, 0.95f, 0.35f, 1.0f};
    hy::Color LampOff{0.35f, 0.25f, 0.2f, 1.0f};
    /// Item colliders inside the trigger now.
    int32_t ItemsInReach = 0;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnTriggerEnter(hy::Collider& other) override;
    void OnTriggerExit(hy::Collider& other) override;
    void OnFrame() override;

private:
    int layerItem_ = -1;
};

}  // namespace game

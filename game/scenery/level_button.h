// Level buttons: pressure plates in the ground that vehicles or items press down, and
// that switch other mechanisms through handlers bound in the scene
// ("onPress": "Barrier/LevelBarrierScript.Open").
#pragma once
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Collider;
class Rigidbody;
}  // namespace hy

namespace game {

/// On the button's object, next to its trigger collider. A physics step counts as
/// pressed when the dynamic bodies whose (non-trigger) colliders stayed in the trigger
/// in the step before weigh MinimumMass kilograms or more together (so a small crate
/// does not press it, a heavy one or a vehicle's wheels do). The first pressed step calls
/// onPress; with Latching the button then stays down for good, otherwise the first step
/// with too little weight calls onRelease. The drawn Plate sinks by PressDepth while down.
class LevelButtonScript final : public hy::Behaviour {
    HY_COMPONENT(LevelButtonScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// Called when the button goes down / comes up (scene data, may be none).
    hy::BoundHandler onPress, onRelease;
    /// Weight that presses the button, kilograms.
    float MinimumMass = 10.0f;
    /// Stays down once pressed.
    bool Latching = true;
    /// The button is down.
    bool IsPressed = false;
    /// The drawn plate that sinks while the button is down (scene data, may be none).
    hy::Ref<hy::GameObject> Plate;
    float PressDepth = 0.08f;

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(hy::Collider& other) override;

    /// Kilograms on the plate in the last physics step.
    float Load() const { return load_; }

private:
    void SetPressed(bool pressed);
    std::vector<hy::Ref<hy::Rigidbody>> bodies_;
    float load_ = 0.0f;
    hy::Vec3 plateUp_{};
};

}  // namespace game

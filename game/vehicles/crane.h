// The crane with hook (Id 3) and its mirrored twin (Id 16), and the older hoist-only crane.
//
// The crane stands still: a trolley (Arm3) runs along the jib on a motorised slider and
// the hook (Grab) hangs from it on a wire, a rope whose length is wound per physics step.
// Items are taken and let go by the hook grab on the hook (game/vehicles/hook_grab.h),
// which also raises GrabIsCollidingPreventDistanceMovement while the hook touches
// something. One implementation (CraneWithHookBaseScript) serves both classes; they
// differ only by their CraneTraits row (Id and level overrides).
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "game/vehicles/base_car.h"
#include "game/vehicles/hook_grab.h"

namespace hy {
class DistanceJoint;
class LineStrip;
class SliderJoint;
}  // namespace hy

namespace game {

/// A level override of the crane's wire: unset values keep the start values.
struct CraneTuningRow {
    int32_t world;
    uint16_t levels;
    std::optional<int32_t> wireDistance;
    std::optional<float> hookMovementSpeed;
};

/// The differences between the two cranes.
struct CraneTraits {
    int32_t id;
    std::span<const CraneTuningRow> tuning;
};

/// The crane's common implementation. Prefab layout: the root holds the behaviour (so the
/// hook grab on Grab finds it on its parent); Car is the static mast and jib; Arm3 the
/// trolley with the SliderJoint to Car (axis +x, so a positive motor speed moves the
/// trolley to the left on screen) and the wire DJ2D to Grab.
class CraneWithHookBaseScript : public BaseCarScript, public HookVehicle {
public:
    // Scene data ------------------------------------------------------------------
    /// The trolley; carries the slider joint.
    hy::Ref<hy::GameObject> Arm3;
    /// The hook: camera target and where the hook grab attaches items.
    hy::Ref<hy::GameObject> Grab;
    /// Draws the wire from WireStartPosition (trolley) to WireEndPosition (hook).
    hy::Ref<hy::LineStrip> LRWire;
    hy::Ref<hy::GameObject> WireStartPosition, WireEndPosition;
    /// The wire; its distance is the wire length, metres.
    hy::Ref<hy::DistanceJoint> DJ2D;

    // Set in code -----------------------------------------------------------------
    /// Controls read this physics step: "a", "d", "w", "s" (BtnLeft, BtnRight,
    /// BtnRightPanelUp, BtnRightPanelDown on a touch platform).
    bool Down = false, Up = false, Left = false, Right = false;
    /// Longest wire allowed when lowering, metres: 21 from the first frame (level overrides).
    int32_t WireDistance = 21;
    /// Change of wire length per physics step while winding, metres (0.06 = 3 m/s).
    float HookMovementSpeed = 0.06f;
    /// The hook touches something: lowering is blocked (set by the hook grab).
    bool GrabIsCollidingPreventDistanceMovement = false;
    /// Largest trolley motor speed either way, m/s.
    float HorizontalSpeed = 5.0f;
    /// The slider joint found on Arm3 at creation.
    hy::Ref<hy::SliderJoint> sliderArm3;
    /// Change of trolley motor speed per physics step while a direction is held, m/s.
    float horizontalSpeedInc = 0.2f;

    void Describe(hy::Fields& f) override;
    /// Base step, Id, trolley constants, CameraTarget = Grab, the slider of Arm3.
    void OnCreate() override;
    /// WireDistance 21, then the level overrides.
    void OnStart() override;
    /// The drawn wire follows its two ends.
    void OnFrame() override;
    /// The trolley motor stops (speed 0); the wire keeps its length. The wheel locking
    /// of the base does not apply: the crane has no wheels.
    void DisableAllMovements() override;

    // HookVehicle: the hook grab attaches to Grab and raises the contact flag.
    hy::GameObject* HookGrabObject() const override { return Grab.Get(); }
    bool* HookContactFlag() override { return &GrabIsCollidingPreventDistanceMovement; }

    /// This class's row of differences.
    const CraneTraits& traits() const { return traits_; }

    /// Released trolley: above this speed (m/s) it decays by kTrolleyDecay per step,
    /// at or below it stops at once.
    static constexpr float kTrolleyStopSpeed = 1.0f;
    static constexpr float kTrolleyDecay = 0.9f;

    /// Overload guard: the crane's motors give up before a joint can tear, as a real
    /// crane's overload cut-out does. It trips when the hook is caught under scenery
    /// and the trolley or the winch pulls on it: the wire's tension (N), smoothed over
    /// the last physics steps so that the jolts of taking or setting down a load do not
    /// count, passes kOverloadTension, or the wire is stretched past its length by more
    /// than kOverloadStretch (m; the solver can give way long before the tension shows
    /// it). A lift of the heaviest load stays under a third of the tension and a tenth
    /// of the stretch. While tripped the winch does not wind up but pays the wire out
    /// (at least a winding step, and to its stretched length), and the trolley's motor
    /// stops; neither winds up nor pushes the trolley that way again until its control
    /// is let go.
    static constexpr float kOverloadTension = 4000.0f;
    static constexpr float kOverloadStretch = 0.2f;
    /// Share of this step's tension in the smoothed tension.
    static constexpr float kTensionSmoothing = 0.1f;
    /// The smoothed wire tension, N.
    float WireTension() const { return wireTension_; }
    /// The guard tripped in the last control step.
    bool Overloaded() const { return overloaded_; }

protected:
    explicit CraneWithHookBaseScript(const CraneTraits& traits) : traits_(traits) {}
    /// Controls, the overload guard, then the trolley ramp, then the wire.
    void StepWithInput() override;

private:
    /// The overload guard's step (see kOverloadTension): trips, stops the trolley, holds
    /// back the controls that pulled, frees them once let go.
    void CheckOverload();
    void MoveTrolley();
    const CraneTraits& traits_;
    /// Distance between the wire's two ends, m (0 without them).
    float WireLength() const;
    float wireTension_ = 0.0f;
    bool overloaded_ = false;
    /// The direction the trolley was pushing when the guard tripped (+1 "left", -1
    /// "right"), held back until that control is let go; 0 when none.
    int trolleyHeldBack_ = 0;
    /// Winding up is held back after the guard tripped, until "up" is let go.
    bool winchHeldBack_ = false;
};

/// Crane with hook, jib to the right.
class CraneWithHookScript final : public CraneWithHookBaseScript {
    HY_COMPONENT(CraneWithHookScript)
public:
    CraneWithHookScript();
};

/// Crane with hook mirrored, jib to the left; its own level overrides.
class CraneWithHookFlippedScript final : public CraneWithHookBaseScript {
    HY_COMPONENT(CraneWithHookFlippedScript)
public:
    CraneWithHookFlippedScript();
};

extern const CraneTraits kCraneWithHookTraits;
extern const CraneTraits kCraneWithHookFlippedTraits;

/// The older crane: a hoist only (no trolley, drive or grab), not a catalogue vehicle.
/// The level controller never switches it; its InputEnabled is scene data. It reads the
/// touch flags on every platform (no keyboard) and logs each winding step.
class CraneScript_002Dold : public hy::Behaviour {
    HY_COMPONENT(CraneScript_002Dold)
public:
    /// Longest and shortest wire, metres, and the winding per physics step.
    static constexpr float kLongest = 12.0f, kShortest = 0.5f, kStep = 0.06f;

    /// Found at creation ("LapTimeManager", "TouchManager").
    hy::Ref<LevelRegistry> LapTimeManager;
    hy::Ref<Controls> TouchManager;
    /// Winds only while set (scene data).
    bool InputEnabled = false;
    /// BtnRightPanelUpTouched / BtnRightPanelDownTouched, read each physics step.
    bool Up = false, Down = false;
    /// The wire.
    hy::Ref<hy::DistanceJoint> DJ2D1;
    /// Two drawn wires and their ends.
    hy::Ref<hy::LineStrip> LRWire1, LRWire2;
    hy::Ref<hy::GameObject> WireStartPosition1, WireEndPosition1, WireStartPosition2, WireEndPosition2;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
};

}  // namespace game

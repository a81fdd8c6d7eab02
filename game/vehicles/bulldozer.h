// The bulldozer (Id 1) and its flipped twin facing left (Id 14): a tracked vehicle with
// a blade (its grab) and a hook on hinge joints.
//
// One implementation (BulldozerBaseScript) serves both; a BulldozerRow holds what
// differs: which buttons work the hook and the blade, and the motor signs.
#pragma once
#include "game/vehicles/part_vehicle.h"
#include "game/vehicles/tracked_vehicle.h"

namespace game {

/// The differences between the two bulldozers.
struct BulldozerRow {
    TrackedRow tracked;
    /// Touch flags of the hook pair (keys "up"/"down") and the blade pair ("w"/"s").
    TouchFlag hookUp, hookDown, grabUp, grabDown;
    /// Hook motor while "up" is held: hookUpSign * 40 * HookRotDir ("down": the opposite).
    float hookUpSign;
    /// Blade motor while "up" is held: bladeUpSign * 60 * GrabRotDir ("down": the opposite).
    float bladeUpSign;
};

/// The bulldozer's common implementation.
///
/// Blade hold: while a blade control is held the blade hinge is free within -25..25
/// degrees and driven; on release it is locked (both limits) at the angle where it was
/// let go, until the next press. Without input the hook and blade motors keep their last
/// speeds (only the wheels lock).
class BulldozerBaseScript : public TrackedVehicleScript {
public:
    /// The hook (scene data); its HingeJoint is hingeHook.
    hy::Ref<hy::GameObject> Hook;
    bool HookUp = false, HookDown = false;
    /// The hinge joint of Hook; found at creation.
    hy::Ref<hy::HingeJoint> hingeHook;

    /// Hook and blade motor speeds, degrees per second, before the signs.
    static constexpr float kHookSpeed = 40.0f;
    static constexpr float kBladeSpeed = 60.0f;
    /// Range of the blade while it is being moved, degrees.
    static constexpr float kBladeFreeLimit = 25.0f;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    /// The base behaviour only: the hook and blade motors keep running.
    void DisableAllMovements() override;

    const BulldozerRow& bulldozerRow() const { return row_; }

protected:
    explicit BulldozerBaseScript(const BulldozerRow& row) : TrackedVehicleScript(row.tracked), row_(row) {}
    void ReadPartControls() override;
    void MoveParts() override;

private:
    const BulldozerRow& row_;
};

/// Bulldozer: TopSpeed 4, Torque 40, BrakeForce 0.8; hook on the left panel (+40 up),
/// blade on the right panel (-60 up).
class BulldozerScript final : public BulldozerBaseScript {
    HY_COMPONENT(BulldozerScript)
public:
    BulldozerScript();
};

/// Flipped bulldozer: hook on the right panel (-40 up), blade on the left panel (+60 up).
class BulldozerFlippedScript final : public BulldozerBaseScript {
    HY_COMPONENT(BulldozerFlippedScript)
public:
    BulldozerFlippedScript();
};

extern const BulldozerRow kBulldozerRow;
extern const BulldozerRow kBulldozerFlippedRow;

}  // namespace game

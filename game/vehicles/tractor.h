// The tractor with a front loader (Id 10) and its flipped twin facing left (Id 23).
//
// The tractor drives like the other wheeled vehicles (no handbrake, no load area, no
// hints) and works an arm and a grab (the bucket) on two motorised hinges. One
// implementation (TractorBaseScript) serves both; a TractorRow holds what differs:
// which buttons work which hinge, the motor speeds and the level tuning.
#pragma once
#include <span>

#include "game/vehicles/part_vehicle.h"
#include "game/vehicles/road_vehicle.h"

namespace hy {
class HingeJoint;
}

namespace game {

/// The differences between the two tractors.
struct TractorRow {
    RoadVehicleTraits road;
    /// Touch flags of the arm and grab pairs (the keys are "w"/"s" and "up"/"down").
    TouchFlag armUp, armDown, grabUp, grabDown;
    /// Motor speeds come from ArmSpeed and GrabSpeed (up: -speed, down: +speed) ...
    bool speedsFromFields;
    /// ... or are these constants, degrees per second.
    float armUpSpeed, armDownSpeed, grabUpSpeed, grabDownSpeed;
    std::span<const PartTuningRow> tuning;
};

/// The tractor's common implementation.
class TractorBaseScript : public RoadVehicleScript {
public:
    /// The loader arm and the grab (bucket) at its end (scene data); each has a HingeJoint.
    hy::Ref<hy::GameObject> Arm, Grab;
    /// Part controls read this physics step.
    bool ArmUp = false, ArmDown = false, GrabUp = false, GrabDown = false;
    /// Arm and grab motor speeds, degrees per second (the unflipped tractor: 20 and 30).
    float ArmSpeed = 20.0f, GrabSpeed = 30.0f;
    /// The hinge joints of Arm and Grab; found at creation.
    hy::Ref<hy::HingeJoint> hingeArm, hingeGrab;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    /// Centre of mass, then the level tuning of this class.
    void OnStart() override;
    /// Base behaviour, then both motors stop (they still hold with their torque).
    void DisableAllMovements() override;

    const TractorRow& tractorRow() const { return row_; }

protected:
    explicit TractorBaseScript(const TractorRow& row) : RoadVehicleScript(row.road), row_(row) {}
    void ReadPartControls() override;
    void MoveParts() override;

private:
    const TractorRow& row_;
};

/// Tractor: TopSpeed 6, Torque 100, BrakeForce 0.8; arm -/+ArmSpeed (20) on
/// BtnRightPanelUp2/Down2, grab -/+GrabSpeed (30) on BtnRightPanelUp/Down; tuned in
/// world 6 level 9.
class TractorScript final : public TractorBaseScript {
    HY_COMPONENT(TractorScript)
public:
    TractorScript();
};

/// Flipped tractor: as the tractor with the pairs swapped (arm on BtnRightPanelUp/Down,
/// grab on BtnRightPanelUp2/Down2), arm +20/-20, grab +35/-25, no level tuning.
class TractorFlippedScript final : public TractorBaseScript {
    HY_COMPONENT(TractorFlippedScript)
public:
    TractorFlippedScript();
};

extern const TractorRow kTractorRow;
extern const TractorRow kTractorFlippedRow;

}  // namespace game

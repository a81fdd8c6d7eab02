// The caterpillar loader (Id 2) and its flipped twin facing left (Id 15): a tracked
// vehicle with an arm and a bucket (its grab) on hinge joints.
//
// One implementation (CaterpillarBaseScript) serves both; a CaterpillarRow holds
// what differs: the motor signs and the level tuning. Both twins read the same
// controls: the arm on the left panel ("w"/"s"), the bucket on the right ("up"/"down").
#pragma once
#include <span>

#include "game/vehicles/part_vehicle.h"
#include "game/vehicles/tracked_vehicle.h"

namespace game {

/// The differences between the two caterpillar loaders.
struct CaterpillarRow {
    TrackedRow tracked;
    /// Arm motor while "up" is held: armUpSign * ArmSpeed ("down": the opposite).
    float armUpSign;
    /// Bucket motor while "up" is held: grabUpSign * GrabSpeed ("down": the opposite).
    float grabUpSign;
    std::span<const PartTuningRow> tuning;
};

/// The caterpillar loader's common implementation.
class CaterpillarBaseScript : public TrackedVehicleScript {
public:
    /// The loader arm (scene data); its HingeJoint is hingeArm. The bucket is Grab.
    hy::Ref<hy::GameObject> Arm;
    bool ArmUp = false, ArmDown = false;
    /// Declared for the scenes; nothing reads it.
    bool Flip = false;
    /// Arm and bucket motor speeds, degrees per second (14 and 25 unless tuned).
    float ArmSpeed = 14.0f, GrabSpeed = 25.0f;
    /// The hinge joint of Arm; found at creation.
    hy::Ref<hy::HingeJoint> hingeArm;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    /// Base behaviour, then the arm and bucket motors stop.
    void DisableAllMovements() override;

    const CaterpillarRow& caterpillarRow() const { return row_; }

protected:
    explicit CaterpillarBaseScript(const CaterpillarRow& row)
        : TrackedVehicleScript(row.tracked), row_(row) {}
    void ReadPartControls() override;
    void MoveParts() override;
    void ApplyTuning() override;

private:
    const CaterpillarRow& row_;
};

/// Caterpillar loader: TopSpeed 5, Torque 35, BrakeForce 0.85; arm -ArmSpeed up, bucket
/// -GrabSpeed up.
class CaterpillarScript final : public CaterpillarBaseScript {
    HY_COMPONENT(CaterpillarScript)
public:
    CaterpillarScript();
};

/// Flipped caterpillar loader: arm +ArmSpeed up, bucket +GrabSpeed up; its own tuning.
class CaterpillarFlippedScript final : public CaterpillarBaseScript {
    HY_COMPONENT(CaterpillarFlippedScript)
public:
    CaterpillarFlippedScript();
};

extern const CaterpillarRow kCaterpillarRow;
extern const CaterpillarRow kCaterpillarFlippedRow;

}  // namespace game

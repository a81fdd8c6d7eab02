// The forklift (Id 8) and its flipped twin facing left (Id 21), and the checking
// collider that keeps the forklift's load area at the height of its fork.
//
// The forklift drives like the trucks, with a handbrake, and raises or lowers its fork
// on a slider joint. One implementation (ForkliftBaseScript) serves both classes; they
// differ only by their row of RoadVehicleTraits (Id and level tuning).
#pragma once
#include "game/vehicles/road_vehicle.h"

namespace hy {
class SliderJoint;
}

namespace game {

/// The forklift's common implementation. The slider's axis is set in the prefab so that
/// a negative motor speed raises the fork.
class ForkliftBaseScript : public RoadVehicleScript {
public:
    /// The fork carriage (scene data); its SliderJoint is sliderLift.
    hy::Ref<hy::GameObject> Lift;
    /// Part controls read this physics step: "w" / "s" (BtnRightPanelUp/Down).
    bool LiftUp = false, LiftDown = false;
    /// The slider joint of Lift; found at creation.
    hy::Ref<hy::SliderJoint> sliderLift;
    /// Fork speed, metres per second (1; a level-tuned value of the flipped forklift).
    float LiftSpeed = 1.0f;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    /// Base behaviour, then the fork stops where it is.
    void DisableAllMovements() override;

protected:
    using RoadVehicleScript::RoadVehicleScript;
    void ReadPartControls() override;
    /// Up: -LiftSpeed (raises), down: +LiftSpeed (wins when both are held), neither: 0.
    void MoveParts() override;
    float* TunedPartSpeed() override { return &LiftSpeed; }
};

/// Forklift: TopSpeed 4.5, Torque 80, BrakeForce 0.8, with a handbrake; no level tuning.
class ForkliftScript final : public ForkliftBaseScript {
    HY_COMPONENT(ForkliftScript)
public:
    ForkliftScript();
};

/// Flipped forklift: as the forklift, with its own level tuning (world 9 level 12 and
/// world 4 levels 7 and 10).
class ForkliftFlippedScript final : public ForkliftBaseScript {
    HY_COMPONENT(ForkliftFlippedScript)
public:
    ForkliftFlippedScript();
};

extern const RoadVehicleTraits kForkliftRow;
extern const RoadVehicleTraits kForkliftFlippedRow;

/// On the forklift's load-area object (a child of the body, next to its LoadAreaScript):
/// keeps the checking collider at the fork's height, so that an item carried on the
/// raised fork still counts as loaded. Follows the fork's vertical travel only: x and z
/// stay where the body carries them.
class ColliderForCheckingForkliftScript : public hy::Behaviour {
    HY_COMPONENT(ColliderForCheckingForkliftScript)
public:
    /// The fork carriage to follow (scene data).
    hy::Ref<hy::GameObject> Lift;
    /// World y of Lift and of this object before the first frame.
    float InitialYPosForLift = 0.0f;
    float InitialYPosForThis = 0.0f;

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game

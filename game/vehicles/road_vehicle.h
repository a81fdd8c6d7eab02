// The road vehicles that carry items in their load area: truck, van, big truck with a
// tipping bed, long truck on three wheels, and their flipped twins facing left.
//
// One implementation (RoadVehicleScript, BigTruckBaseScript for the tipping bed) serves
// all eight classes; each class differs only by its row of RoadVehicleTraits: constants,
// handbrake, rims, loader sign and its level tuning and hint tables. The classes
// themselves are in truck.h, van.h, big_truck.h and long_truck.h.
#pragma once
#include <cstdint>
#include <span>

#include "game/vehicles/base_car.h"

namespace hy {
class HingeJoint;
}

namespace game {

/// What a road vehicle has for a handbrake.
enum class HandbrakeKind {
    None,     // no handbrake control at all
    Ignored,  // the control is read, but has no effect
    Toggle,   // the handbrake toggle
};

/// The differences between the road vehicles, one constant row per class.
struct RoadVehicleTraits {
    int32_t id;
    float topSpeed;
    float torque;
    float brakeForce;
    HandbrakeKind handbrake;
    /// Three wheels (front, middle, rear) instead of two.
    bool middleWheel;
    /// Big trucks: the loader motor speed while "up" is held is upSign * LoaderSpeed,
    /// while "down" is held -upSign * LoaderSpeed.
    float loaderUpSign;
    /// LoaderSpeed is a level-tuned value of this class (otherwise fixed at creation).
    bool tunedLoaderSpeed;
    std::span<const TuningRow> tuning;
    std::span<const HintRow> hints;
};

/// Truck, van and long truck (and the base of the big trucks).
class RoadVehicleScript : public BaseCarScript {
public:
    /// Rim objects that follow wheels 0, 1, 2 each frame (scene data).
    hy::Ref<hy::GameObject> RimFrontWheel, RimMiddleWheel, RimRearWheel;
    /// Controls read this physics step.
    bool Left = false, Right = false, Handbrake = false;
    /// The handbrake press counter value last acted on.
    int32_t TouchIdCheckHandbrake = 0;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void DisableAllMovements() override;

    /// This class's row of differences.
    const RoadVehicleTraits& traits() const { return traits_; }

protected:
    explicit RoadVehicleScript(const RoadVehicleTraits& traits) : traits_(traits) {}
    void StepWithInput() override;
    /// Reads the part controls (big trucks); called after the drive controls.
    virtual void ReadPartControls() {}
    /// Moves the parts (big trucks), after driving.
    virtual void MoveParts() {}
    /// Where level tuning puts a partSpeed, or null.
    virtual float* TunedPartSpeed() { return nullptr; }

private:
    const RoadVehicleTraits& traits_;
};

/// The big trucks: a road vehicle whose loader bed hangs on a motorised hinge.
class BigTruckBaseScript : public RoadVehicleScript {
public:
    /// The loader bed (scene data); its HingeJoint is hingeLoader.
    hy::Ref<hy::GameObject> Loader;
    bool LoaderUp = false, LoaderDown = false;
    /// The hinge joint of Loader; found at creation.
    hy::Ref<hy::HingeJoint> hingeLoader;
    /// Loader motor speed, degrees per second.
    float LoaderSpeed = 25.0f;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    /// Base behaviour, then the loader motor stops (it still holds with its torque).
    void DisableAllMovements() override;

protected:
    using RoadVehicleScript::RoadVehicleScript;
    void ReadPartControls() override;
    void MoveParts() override;
    float* TunedPartSpeed() override;
    void SetLoaderSpeed(float degreesPerSecond);
};

}  // namespace game

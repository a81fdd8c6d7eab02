// Level parts that swing on a hinge between a closed and an open angle: the movable
// bridge piece (a drawbridge deck that is lowered to open the way) and the level barrier
// (a boom that is raised to open the way). Both share one implementation; what differs
// is in a small table of defaults and in what else opens them.
#pragma once
#include <cstdint>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Rigidbody;
}

namespace game {

class Vehicle;               // game/controls/vehicle.h
class LevelRegistry;         // game/level/level_registry.h

/// Defaults of a hinged part, by class.
struct HingedPartDefaults {
    float closedAngle;  // degrees
    float openAngle;    // degrees
    float speed;        // degrees per second
};

/// A part that turns about its own origin (the hinge): `Part` carries a kinematic
/// Rigidbody, and its angle is its counter-clockwise turn from its pose in the scene. Each
/// physics step it turns towards the wanted angle at `Speed` degrees per second, slowing
/// down over the last degrees and stopping exactly there. Being kinematic it is not
/// pushed by what lies on it or runs into it, whatever their weight.
class HingedPartScript : public hy::Behaviour {
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// The turning part, with a kinematic Rigidbody whose origin is the hinge (scene data).
    hy::Ref<hy::GameObject> Part;
    /// Angles of the part when closed (blocking the way) and open, degrees
    /// counter-clockwise from its pose in the scene.
    float ClosedAngle = 0.0f, OpenAngle = 0.0f;
    /// Turning speed, degrees per second.
    float Speed = 0.0f;
    /// The part is wanted open (scene data: the starting state).
    bool IsOpen = false;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    /// Handlers for level buttons and other mechanisms.
    void Open() { IsOpen = true; }
    void Close() { IsOpen = false; }
    void Toggle() { IsOpen = !IsOpen; }
    /// The part's angle now, degrees (0 without a part).
    float Angle() const;
    /// Within half a degree of the wanted angle.
    bool AtRest() const;

protected:
    explicit HingedPartScript(const HingedPartDefaults& d);
    /// A further reason to open, asked each physics step (none by default).
    virtual bool WantsOpen() const { return false; }
    hy::Rigidbody* PartBody() const;

private:
    float sceneRotation_ = 0.0f;
};

/// A drawbridge deck: closed is raised (the way is cut), open is lowered across the gap.
/// The bridge manager lowers it once its bridge is built; level buttons may too.
class MovableBridgePartScript final : public HingedPartScript {
    HY_COMPONENT(MovableBridgePartScript)
public:
    MovableBridgePartScript();
    void Describe(hy::Fields& f) override;
};

/// A barrier boom across the road: closed is down, open is raised. Besides its handlers
/// it opens by itself once every item of the level is in the load area of
/// `OpenWhenLoaded`, when that vehicle is set (a gate that lets loaded trucks through).
/// The raised boom stands beside the road: once it is more than half-way up its
/// colliders are off, so vehicles pass its post; lowered past half-way they are on again.
class LevelBarrierScript final : public HingedPartScript {
    HY_COMPONENT(LevelBarrierScript)
public:
    /// The vehicle whose full load opens the barrier (scene data, may be none).
    hy::Ref<Vehicle> OpenWhenLoaded;

    LevelBarrierScript();
    void Describe(hy::Fields& f) override;
    void OnPhysicsStep() override;
    /// The boom blocks the road (its colliders are on).
    bool Blocks() const { return blocks_; }

protected:
    bool WantsOpen() const override;

private:
    bool blocks_ = true;
};

}  // namespace game

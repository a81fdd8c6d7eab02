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
class HingeJoint;
}

namespace game {

class BaseCarScript;         // game/vehicles/base_car.h
class LapTimeManagerScript;  // game/level/lap_time_manager.h

/// Defaults of a hinged part, by class.
struct HingedPartDefaults {
    float closedAngle;  // degrees
    float openAngle;    // degrees
    float speed;        // degrees per second
};

/// A part on a hinge. `Hinge` sits on a static post and connects the swinging part, so
/// its angle is the part's counter-clockwise turn from its pose in the scene. At creation
/// the hinge's limits are set to the closed..open range; each physics step its motor
/// (maximum torque as the scene sets it) turns the part towards the wanted angle at
/// `Speed` degrees per second, slowing down over the last degrees.
class HingedPartScript : public hy::Behaviour {
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LapTimeManagerScript> LapTimeManager;
    /// The hinge from the post to the part (scene data).
    hy::Ref<hy::HingeJoint> Hinge;
    /// Angles of the part when closed (blocking the way) and open, degrees
    /// counter-clockwise from its pose in the scene.
    float ClosedAngle = 0.0f, OpenAngle = 0.0f;
    /// Turning speed, degrees per second.
    float Speed = 0.0f;
    /// The part is wanted open (scene data: the starting state).
    bool IsOpen = false;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnPhysicsStep() override;

    /// Handlers for level buttons and other mechanisms.
    void Open() { IsOpen = true; }
    void Close() { IsOpen = false; }
    void Toggle() { IsOpen = !IsOpen; }
    /// The part's angle now, degrees (0 without a hinge).
    float Angle() const;
    /// Within half a degree of the wanted angle.
    bool AtRest() const;

protected:
    explicit HingedPartScript(const HingedPartDefaults& d);
    /// A further reason to open, asked each physics step (none by default).
    virtual bool WantsOpen() const { return false; }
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
class LevelBarrierScript final : public HingedPartScript {
    HY_COMPONENT(LevelBarrierScript)
public:
    /// The vehicle whose full load opens the barrier (scene data, may be none).
    hy::Ref<BaseCarScript> OpenWhenLoaded;

    LevelBarrierScript();
    void Describe(hy::Fields& f) override;

protected:
    bool WantsOpen() const override;
};

}  // namespace game

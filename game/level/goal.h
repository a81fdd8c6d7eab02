// The goal of a level: decides, by one of four kinds of condition chosen by world and
// level, when the level is completed, and then opens the goal dialog once.
#pragma once
#include <cstdint>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

class LapTimeManagerScript;  // game/level/lap_time_manager.h
class Vehicle;               // game/controls/vehicle.h

/// Kinds of goal condition.
enum class GoalKind {
    None,  // a world or level that does not exist: the goal does nothing
    A,     // the vehicle stands in the goal area with all items in its load area
    B,     // all items in their outlines and the vehicle's grab released
    C,     // all items in their outlines and the vehicle's load area empty
    D,     // world 8 level 12: all items in their outlines, neither grab holding
};

/// The kind of goal of a world and level.
GoalKind GoalKindOf(int32_t world, int32_t level);

/// On the goal area's object (a trigger collider).
class GoalScript : public hy::Behaviour {
    HY_COMPONENT(GoalScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LapTimeManagerScript> LapTimeManager;
    /// Set once the goal is reached; nothing is tested after that.
    bool LevelCompleted = false;
    /// The vehicle that matters for the goal (scene data).
    hy::Ref<Vehicle> scriptForGoalTriggerGO;
    /// Further vehicles for the levels that need two or three (scene data).
    hy::Ref<Vehicle> scriptForGoalTriggerGO1, scriptForGoalTriggerGO2, scriptForGoalTriggerGO3;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnTriggerStay(hy::Collider& other) override;
    void OnFrame() override;

    /// Kind A, in a stay report of the goal area.
    void IsGoalReached(const hy::Collider& other);
    /// Kind B, each frame.
    void IsGoalReachedAndGrabReleased();
    /// Kind C, each frame.
    void IsGoalReachedAndCheckingColliderCleared();
    /// Kind D, each frame.
    void IsGoalReachedInWorld8Level12();

private:
    GoalKind Kind() const;
    void Reached();
};

}  // namespace game

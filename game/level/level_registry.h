// The running level as the vehicles and the scenery reach it: which world and level it is,
// the item layer, its controls and camera, the controlled vehicle, and the load-area
// bookkeeping the goal rests on. The level controller is the one implementation.
#pragma once
#include <cstdint>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Collider;
}

namespace game {

class Controls;     // game/controls/controls.h
class LevelCamera;  // game/level/level_camera.h
class Vehicle;      // game/controls/vehicle.h

/// On the object "LapTimeManager" (LapTimeManagerScript, game/level/lap_time_manager.h).
class LevelRegistry : public hy::Behaviour {
public:
    /// The level camera's controller ("Main Camera"); found at creation.
    hy::Ref<LevelCamera> ScriptForCamera;
    /// The in-level controls, the HUD's ("TouchManager"); found at creation.
    hy::Ref<Controls> TouchManager;
    /// World of this level, 1..9 (scene data).
    int32_t WorldNumber = 0;
    /// Level within the world, 1..12 (1..11 in world 5) (scene data).
    int32_t LevelNumber = 0;
    /// Index of the physics layer named "Item"; set at creation.
    int32_t layerItem = -1;

    /// The vehicle that has the controls, or null.
    virtual Vehicle* ControlledVehicle() const = 0;
    /// The level counts items for its goal.
    virtual bool HasItems() const = 0;
    /// Clears InputEnabled of every registered vehicle; nothing else changes.
    virtual void SetAllCarInputEnablesFalse() = 0;
    // Containment bookkeeping (per item and corner: the Id of the vehicle whose load
    // area holds the corner, or -1). Only registered items count.
    /// A load-area vehicle reports a collider staying in its checking collider.
    virtual void CheckIfCornerColliderSTAYsInsideCheckingCollider(const hy::Collider& other, int32_t id) = 0;
    /// A load-area vehicle reports a collider leaving its checking collider.
    virtual void CheckIfCornerColliderEXITsCheckingCollider(const hy::Collider& other) = 0;
    /// Every corner of every item is inside a load area of vehicle Id `carId`.
    virtual bool CheckIfAllItemsAreInsideThisCarsCheckingCollider(int32_t carId) const = 0;
};

}  // namespace game

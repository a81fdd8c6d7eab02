// What the level, the HUD and the scenery know of any vehicle: its catalogue number, its
// body, what the camera follows, whether it has the controls and the state its buttons show.
#pragma once
#include <cstdint>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

/// Vehicle catalogue numbers. A flipped twin (facing left) is its unflipped number + 13.
namespace vehicle_id {
inline constexpr int32_t kBigTruck = 0, kBulldozer = 1, kCaterpillar = 2, kCraneWithHook = 3,
                         kExcavatorWithGrab = 4, kExcavatorWithHook = 5, kExcavatorWithTelescope = 6,
                         kExcavatorWithWreckingBall = 7, kForklift = 8, kLongTruck = 9, kTractor = 10,
                         kTruck = 11, kVan = 12;
inline constexpr int32_t kFlippedOffset = 13;
inline constexpr int32_t kDrone = 26, kTrailer = 27;
}  // namespace vehicle_id

/// Base of every vehicle behaviour (game/vehicles/base_car.h builds on it).
class Vehicle : public hy::Behaviour {
public:
    /// Catalogue number, written by each vehicle class at creation (not scene data).
    int32_t Id = -1;
    /// The vehicle body, carrying the body's Rigidbody (scene data).
    hy::Ref<hy::GameObject> Car;
    /// What the camera follows while this vehicle is active; set at creation.
    hy::Ref<hy::GameObject> CameraTarget;
    /// This vehicle has the player's input (at most one per level).
    bool InputEnabled = false;
    /// A grab or hook of this vehicle holds an item.
    bool ItemIsGrabbed = false;
    /// The handbrake is engaged.
    bool HandbrakeIsOn = false;
};

}  // namespace game

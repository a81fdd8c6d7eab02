// The level camera: follows the active vehicle with an offset, eases to a zoom,
// keeps a floor under the crane and shakes before the level fails.
#pragma once
#include "game/level/level_camera.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

class LevelRegistry;         // game/level/level_registry.h

/// On the object "Main Camera" (with its hy::Camera).
class CameraScript : public LevelCamera {
    HY_COMPONENT(CameraScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// What the camera follows; none until set.
    hy::Ref<hy::GameObject> Target;
    /// Wanted orthographic size (half the visible height, world units).
    float OrthographicSize = 9.5f;
    /// Wanted offset of the camera from the target (world units).
    float DistanceX = 0.0f;
    float DistanceY = 0.0f;
    /// Horizontal easing rate per second; 2.5 from the first frame.
    float xDistanceDamping = 2.5f;
    /// Vertical and zoom easing rate per second; 1.5 from the first frame.
    float heightDamping = 1.5f;
    /// A shake is running (never cleared in a level).
    bool CameraIsShaking = false;
    /// Remaining shake budget.
    float ShakeTime = 0.0f;
    /// Radius of the random step per frame (world units).
    float ShakeAmount = 0.0f;
    /// Rate at which the budget drains, per second of frame time.
    float DecreaseFactor = 0.0f;
    /// Local position when the shake started; restored when it ends.
    hy::Vec3 OriginalPos{};

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

    void SetCamera(hy::GameObject* target, float size, float distX, float distY) override;
    void InitCamera(hy::GameObject* car) override;
    void Shake() override;

    /// Lowest camera height while the crane (Id 3 or 16) is driven in a world and level.
    static float CraneFloor(int world, int level);
};

/// An empty behaviour kept for scenes that attach it; it does nothing.
class CameraScriptC : public hy::Behaviour {
    HY_COMPONENT(CameraScriptC)
};

/// Keeps its object `distance` behind `target` along its own forward axis.
class SmoothFollow2D : public hy::Behaviour {
    HY_COMPONENT(SmoothFollow2D)
public:
    hy::Ref<hy::GameObject> target;
    float distance = 0.0f;
    void Describe(hy::Fields& f) override;
    void OnLateFrame() override;
};

}  // namespace game

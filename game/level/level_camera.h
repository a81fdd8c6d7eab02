// The level camera as the level and the vehicles see it: it is pointed at the controlled
// vehicle and shakes before a failure. The scenery's CameraScript is the implementation.
#pragma once
#include "platform/core/object.h"

namespace game {

/// On the object "Main Camera".
class LevelCamera : public hy::Behaviour {
public:
    /// Sets the wanted target, size and offset; the camera eases there.
    virtual void SetCamera(hy::GameObject* target, float size, float distX, float distY) = 0;
    /// Puts the camera's x on the car's x at once.
    virtual void InitCamera(hy::GameObject* car) = 0;
    /// Starts a shake; when it ends the fail dialog opens.
    virtual void Shake() = 0;
};

}  // namespace game

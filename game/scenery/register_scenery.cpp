// Registers the behaviours of game/scenery with the scene loader.
#include "game/register.h"
#include "game/scenery/camera_script.h"
#include "platform/core/registry.h"

namespace game {
void RegisterSceneryComponents() {
    using hy::ComponentRegistry;
    // Camera.
    ComponentRegistry::Register<CameraScript>();
    ComponentRegistry::Register<CameraScriptC>();
    ComponentRegistry::Register<SmoothFollow2D>();
}
}  // namespace game

// Registers the world rendering components with the scene loader.
#include "platform/core/registry.h"
#include "platform/render/render.h"

namespace hy {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<LineStrip>();
    ComponentRegistry::Register<Terrain>();
}

}  // namespace hy

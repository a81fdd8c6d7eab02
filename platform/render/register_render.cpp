// Placeholder until the render components land.
#include "platform/core/registry.h"
namespace hy { void RegisterRenderComponents() {} }

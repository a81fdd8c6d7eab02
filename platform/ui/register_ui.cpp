// Placeholder until the UI components land.
#include "platform/core/registry.h"
namespace hy { void RegisterUiComponents() {} }

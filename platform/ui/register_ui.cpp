// Registers the UI components with the scene loader.
#include "platform/core/registry.h"
#include "platform/ui/ui.h"

namespace hy {

void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<InputField>();
}

}  // namespace hy

// Placeholder until the UI canvas lands: no widgets, nothing to dispatch to.
#include "platform/ui/ui_system.h"

namespace hy::ui {
void DispatchInput(Scene&, const std::vector<InputEvent>&) {}
}  // namespace hy::ui

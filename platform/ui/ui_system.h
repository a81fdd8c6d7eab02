// The UI's share of the frame: pointer and named press events to buttons.
#pragma once
#include <vector>

#include "platform/input/input.h"

namespace hy {
class Scene;
namespace ui {

/// Delivers this frame's pointer, Press/Release and Text events to the scene's
/// canvases (buttons, input fields). Called once per frame by App::RunFrame.
void DispatchInput(Scene& scene, const std::vector<InputEvent>& events);

}  // namespace ui
}  // namespace hy

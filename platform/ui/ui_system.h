// The UI's share of the frame: pointer and named press events to buttons.
#pragma once
#include <functional>
#include <vector>

#include "platform/input/input.h"

namespace hy {
class Scene;
class GameObject;
class Canvas;
namespace ui {

/// Delivers this frame's pointer, Press/Release and Text events to the scene's
/// canvases (buttons, input fields). Called once per frame by App::RunFrame.
///  - PointerDown: the topmost interactable Button (or InputField) under the point;
///    each pointer holds what it pressed until its PointerUp, wherever it lifts.
///  - Press/Release (name = the button's object name): a pointer of their own.
///  - KeyDown/KeyUp: buttons whose "shortcuts" hold that key are held with it (not
///    while an input field is being edited: then keys edit the field).
///  - Text: typed into the focused input field.
void DispatchInput(Scene& scene, const std::vector<InputEvent>& events);

/// Canvases that draw, lowest sortingOrder first (scene order among equals).
std::vector<Canvas*> VisibleCanvases(Scene& scene);

/// Calls `fn` for every active object under the visible canvases, in draw order:
/// canvases as above, each one's objects depth first, parents before children. A
/// nested Canvas is its own canvas, drawn in its turn.
void ForEachVisible(Scene& scene, const std::function<void(GameObject&, Canvas&)>& fn);

/// Whether an input field is being edited (the back end turns on text input).
bool WantsTextInput();

/// The pointer id of named Press/Release events.
constexpr int kNamedPressPointer = -1;

}  // namespace ui
}  // namespace hy

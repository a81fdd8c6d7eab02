// What the HUD tells a keyboard player: the key of each shown button, written on it, and
// which vehicle is driven, marked on its car button.
#pragma once
#include <array>

#include "game/hud/vehicle_hud.h"

namespace hy {
class Button;
}

namespace game {

class TouchManagerScript;

/// Labels and marks for vehicle `controlledId` as the controlled one. Each button's key
/// label is its child named after it with "Key" ("BtnLeftKey"); the car buttons' mark is
/// their child "…Mark". Key labels show only off a touch platform; the mark always.
void ShowHudHints(TouchManagerScript& tm, int controlledId);

/// The control pads in the order of the layout table (HudElement), nullptr where missing.
std::array<hy::Button*, kHudImgCircle> ControlPads(TouchManagerScript& tm);

}  // namespace game

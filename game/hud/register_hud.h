#pragma once

namespace game {
/// Registers the behaviours of game/hud with the scene loader.
void RegisterHudComponents();
}  // namespace game

#pragma once

namespace game {
/// Registers the behaviours of game/menus with the scene loader.
void RegisterMenusComponents();
}  // namespace game

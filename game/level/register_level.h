#pragma once

namespace game {
/// Registers the behaviours of game/level with the scene loader.
void RegisterLevelComponents();
}  // namespace game

#pragma once

namespace game {
/// Registers the behaviours of game/scenery with the scene loader.
void RegisterSceneryComponents();
}  // namespace game

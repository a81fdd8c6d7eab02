#pragma once

namespace game {
/// Registers the behaviours of game/vehicles with the scene loader.
void RegisterVehiclesComponents();
}  // namespace game

#pragma once

namespace game {
/// Registers every behaviour of the game with the component registry (each subsystem's
/// own in game/<subsystem>/register_<subsystem>.cpp).
void RegisterGameComponents();
}  // namespace game

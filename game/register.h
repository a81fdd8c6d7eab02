#pragma once

namespace game {
/// Registers every behaviour of the game with the component registry.
void RegisterGameComponents();
}  // namespace game

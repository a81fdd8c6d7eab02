#pragma once

namespace game {
/// Registers the behaviours of game/consent with the scene loader.
void RegisterConsentComponents();
}  // namespace game

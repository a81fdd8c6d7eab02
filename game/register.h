#pragma once

namespace game {
/// Registers every behaviour of the game with the component registry.
void RegisterGameComponents();
// One per subsystem, each in game/<subsystem>/register_<subsystem>.cpp.
void RegisterLevelComponents();
void RegisterVehiclesComponents();
void RegisterHudComponents();
void RegisterSceneryComponents();
void RegisterMenusComponents();
void RegisterConsentComponents();
}  // namespace game

// Registers the behaviours of game/level with the scene loader.
#include "game/level/check_for_game_over.h"
#include "game/level/goal.h"
#include "game/level/lap_time_manager.h"
#include "game/register.h"
#include "platform/core/registry.h"

namespace game {
void RegisterLevelComponents() {
    using hy::ComponentRegistry;
    ComponentRegistry::Register<LapTimeManagerScript>();
    ComponentRegistry::Register<LapTimeManagerScriptC>();
    ComponentRegistry::Register<GoalScript>();
    ComponentRegistry::Register<CheckForGameOver>();
    ComponentRegistry::Register<CheckForGameOver2D>();
}
}  // namespace game

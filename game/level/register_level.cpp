// Registers the behaviours of game/level with the scene loader.
#include "game/level/best_run.h"
#include "game/level/bridge_outline.h"
#include "game/level/bridge_part.h"
#include "game/level/check_for_game_over.h"
#include "game/level/ghost.h"
#include "game/level/goal.h"
#include "game/level/lap_time_manager.h"
#include "game/level/outline.h"
#include "game/level/register_level.h"
#include "platform/core/registry.h"

namespace game {
// Each call names one type, so a new behaviour needs its own line here; registering a base class
// does not cover the classes derived from it.
void RegisterLevelComponents() {
    using hy::ComponentRegistry;
    ComponentRegistry::Register<LapTimeManagerScript>();
    ComponentRegistry::Register<LapTimeManagerScriptC>();
    ComponentRegistry::Register<GoalScript>();
    ComponentRegistry::Register<CheckForGameOver>();
    ComponentRegistry::Register<CheckForGameOver2D>();
    ComponentRegistry::Register<BestRunRecorder>();
    ComponentRegistry::Register<GhostScript>();
    // Outline targets and the bridge pieces.
    ComponentRegistry::Register<BaseOutlineScript>();
    // These three differ from BaseOutlineScript in the variant their constructors pass: level 5
    // for the containers and 11 for the crate, without reordering. The base registered above is a
    // usable component itself, working in all levels and changing its sorting order.
    ComponentRegistry::Register<ContainerBlue1OutlineScript>();
    ComponentRegistry::Register<ContainerRed1OutlineScript>();
    ComponentRegistry::Register<CrateTNTOutlineScript>();
    ComponentRegistry::Register<BridgePart1Script>();
    ComponentRegistry::Register<BridgePart2Script>();
    ComponentRegistry::Register<BridgePart1OutlineScript>();
    ComponentRegistry::Register<BridgePart2OutlineScript>();
}
}  // namespace game

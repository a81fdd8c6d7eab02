// Registers the behaviours of game/scenery with the scene loader.
#include "game/scenery/bridge_manager.h"
#include "game/scenery/camera_script.h"
#include "game/scenery/concrete_block.h"
#include "game/scenery/debris.h"
#include "game/scenery/explosives.h"
#include "game/scenery/hinged_part.h"
#include "game/scenery/level_button.h"
#include "game/scenery/moving_roads.h"
#include "game/scenery/register_scenery.h"
#include "game/scenery/scenery_effects.h"
#include "game/scenery/seesaw.h"
#include "game/scenery/stone_wall.h"
#include "game/scenery/water.h"
#include "platform/core/registry.h"

namespace game {
// Lists the concrete classes only. HingedPartScript, RenderQueueScript and HintArrowScript are
// left out because their constructors are protected: they exist to be derived from. A new
// behaviour in this folder needs both its include and a line here.
void RegisterSceneryComponents() {
    using hy::ComponentRegistry;
    // Camera.
    ComponentRegistry::Register<CameraScript>();
    ComponentRegistry::Register<CameraScriptC>();
    ComponentRegistry::Register<SmoothFollow2D>();
    // Explosives.
    ComponentRegistry::Register<ExplodingScript>();
    ComponentRegistry::Register<ExplodingScriptForCrateSpecial>();
    ComponentRegistry::Register<ExplosionFlashScript>();
    ComponentRegistry::Register<BetoniHarkkoExplodingScript>();
    ComponentRegistry::Register<DebrisScript>();
    // Scenery effects.
    ComponentRegistry::Register<CloudScript>();
    ComponentRegistry::Register<BackgroundScript>();
    // Shares render queue 2000 with BackgroundScript, while ObscureMe uses 2002 and so draws after
    // both.
    ComponentRegistry::Register<RenderBeforeMaskScript>();
    ComponentRegistry::Register<ObscureMe>();
    ComponentRegistry::Register<Animator>();
    // Both arrow scripts switch an Animator found on their own object or a child of it, and do
    // nothing when there is none.
    ComponentRegistry::Register<ArrowLeftRightScript>();
    ComponentRegistry::Register<ArrowUpDownScript>();
    // Level mechanisms.
    ComponentRegistry::Register<BridgeManagerScript>();
    ComponentRegistry::Register<MovableBridgePartScript>();
    ComponentRegistry::Register<LevelBarrierScript>();
    ComponentRegistry::Register<SeesawScript>();
    ComponentRegistry::Register<BumpyRoadScript>();
    ComponentRegistry::Register<SlidingRoadScript>();
    // Scenes bind a button's handlers by text such as "Barrier/LevelBarrierScript.Open", so the
    // class names registered here are part of the scene data and renaming one affects those
    // bindings.
    ComponentRegistry::Register<LevelButtonScript>();
    ComponentRegistry::Register<StoneWallManagerScript>();
    ComponentRegistry::Register<WaterScript>();
}
}  // namespace game

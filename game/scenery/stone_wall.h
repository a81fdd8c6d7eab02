// The stone-wall manager: watches the concrete blocks of a wall (ItemIsDestroyed of each
// BetoniHarkkoExplodingScript). A block that breaks lets the blocks resting above it
// fall; when every block is gone the wall is down, a hint says so and a bound handler
// opens the way on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

class BetoniHarkkoExplodingScript;  // game/scenery/concrete_block.h
class LevelRegistry;                // game/level/level_registry.h

/// One per wall. The blocks stand in the wall as static bodies; each frame the manager
/// looks for newly broken blocks: every intact block above a broken one whose width
/// overlaps it becomes a dynamic body and drops into the gap. When all listed blocks are
/// broken: WallIsDown, WallDownText in the info dialog, then onWallDown.
class StoneWallManagerScript final : public hy::Behaviour {
    HY_COMPONENT(StoneWallManagerScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// The blocks of the wall (scene data).
    std::vector<hy::Ref<BetoniHarkkoExplodingScript>> ListOfBlocks;
    /// Blocks broken so far.
    int32_t BlocksDestroyed = 0;
    /// Every block is broken (set once).
    bool WallIsDown = false;
    /// The hint shown when the wall is down (scene data; empty: none).
    std::string WallDownText = "The wall is down. Drive on to the goal.";
    /// Called once when the wall is down (scene data, may be none).
    hy::BoundHandler onWallDown;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ReleaseBlocksAbove(const BetoniHarkkoExplodingScript& broken);
    std::vector<bool> seen_;
};

}  // namespace game

// The bridge manager: watches the bridge outlines and, as the bridge comes together,
// shows the next hint in the info dialog and opens the level's movable bridge parts.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

class BridgePart1OutlineScript;  // game/level/bridge_outline.h
class BridgePart2OutlineScript;
class LevelRegistry;             // game/level/level_registry.h
class MovableBridgePartScript;   // game/scenery/hinged_part.h

/// Hints of the bridge manager in a world and level.
struct BridgeHints {
    /// Shown when some but not all outlines hold a piece (null: none).
    const char* partlyBuilt;
    /// Shown when every outline holds a piece.
    const char* built;
};
BridgeHints BridgeHintsOf(int32_t world, int32_t level);

/// One per bridge level. Each frame it counts the outlines that hold a piece: in world 3
/// level 7 only outline 1 counts, and only with the first piece (its only rule there);
/// elsewhere each given outline counts when it holds either piece. Each time the count
/// rises above what was shown before, the matching hint goes to LoadProperDlgWithText;
/// when every outline holds a piece the bridge is built and the listed movable parts open.
/// A piece knocked out later brings back no hint and closes nothing.
class BridgeManagerScript final : public hy::Behaviour {
    HY_COMPONENT(BridgeManagerScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// The bridge outlines (scene data; outline 2 may be none).
    hy::Ref<BridgePart1OutlineScript> ScriptForBridgeOutline1;
    hy::Ref<BridgePart2OutlineScript> ScriptForBridgeOutline2;
    /// Opened once the bridge is built (scene data, may be empty).
    std::vector<hy::Ref<MovableBridgePartScript>> ListOfMovableBridgeParts;
    /// The most outlines seen filled so far (the hints shown up to now).
    int32_t OutlinesFilled = 0;
    /// Every outline holds a piece (once set, it stays).
    bool BridgeIsBuilt = false;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnFrame() override;

    /// Outlines that hold a piece now, and how many there are to fill.
    int32_t FilledNow() const;
    int32_t OutlinesToFill() const;
};

}  // namespace game

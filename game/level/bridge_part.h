// The two pieces of a two-piece bridge: items that also remember, corner by corner,
// whether they lie in each of the two bridge outlines (game/level/bridge_outline.h).
#pragma once
#include <vector>

#include "game/level/base_item.h"

namespace game {

/// Shared by both bridge pieces; the scene attaches BridgePart1Script or BridgePart2Script.
class BridgePartScript : public BaseItemScript {
public:
    // Fields, in declaration order (after the item's) -------------------------------
    /// Initial per-corner values for outline 1 and outline 2 (scene data, normally false).
    bool Collider1IsInsideBridgeOutline1 = false, Collider2IsInsideBridgeOutline1 = false,
         Collider3IsInsideBridgeOutline1 = false, Collider4IsInsideBridgeOutline1 = false;
    bool Collider1IsInsideBridgeOutline2 = false, Collider2IsInsideBridgeOutline2 = false,
         Collider3IsInsideBridgeOutline2 = false, Collider4IsInsideBridgeOutline2 = false;
    /// Per corner (corner numbers as in ListOfColliders): inside bridge outline 1 / 2.
    std::vector<bool> ListOfInsideBridgeOutline1Booleans;
    std::vector<bool> ListOfInsideBridgeOutline2Booleans;

    void Describe(hy::Fields& f) override;
    /// The item's creation step, then the two lists from the eight initial values.
    void OnCreate() override;

    /// The list of outline 1 or 2.
    std::vector<bool>& InsideOutlineList(int outline) {
        return outline == 1 ? ListOfInsideBridgeOutline1Booleans : ListOfInsideBridgeOutline2Booleans;
    }
};

/// The first bridge piece.
class BridgePart1Script final : public BridgePartScript {
    HY_COMPONENT(BridgePart1Script)
};

/// The second bridge piece.
class BridgePart2Script final : public BridgePartScript {
    HY_COMPONENT(BridgePart2Script)
};

}  // namespace game

// The two outlines of a two-piece bridge. Each accepts either piece, the first piece
// taking precedence while it fits; the bridge manager (game/scenery/bridge_manager.h)
// reads their in-place flags to show its next hint.
#pragma once
#include <cstdint>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Collider;
class SpriteRenderer;
}  // namespace hy

namespace game {

class BridgePart1Script;     // game/level/bridge_part.h
class BridgePart2Script;
class BridgePartScript;
class LapTimeManagerScript;  // game/level/lap_time_manager.h

/// How a bridge outline works in a level.
enum class BridgeOutlineRule {
    Idle,           // no contacts marked, no frame step
    FirstPieceOnly, // marks the first piece only; once it fitted, it stays in place
    EitherPiece,    // marks both pieces; the first piece fits first, else the second
};

/// The rule of outline `outline` (1 or 2) in a world and level: outline 1 takes either
/// piece in world 1 level 6 and the first piece in world 3 level 7; outline 2 takes
/// either piece in levels numbered 6.
BridgeOutlineRule BridgeOutlineRuleOf(int outline, int32_t world, int32_t level);

/// Shared by both bridge outlines; on the outline's object with its trigger collider.
class BridgeOutlineScript : public hy::Behaviour {
public:
    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LapTimeManagerScript> LapTimeManager;
    /// The two bridge pieces (scene data).
    hy::Ref<BridgePart1Script> ScriptForBridgePart1;
    hy::Ref<BridgePart2Script> ScriptForBridgePart2;
    /// Drawings shown while a piece is in place / otherwise (scene data).
    hy::SpriteRef SpriteGreen, SpriteOriginal;
    /// The outline's drawing (scene data; its own renderer when unset).
    hy::Ref<hy::SpriteRenderer> SpriteRendererForOutlineItem;
    /// The first / second piece lies fully in this outline.
    bool BridgePart1IsInPlace = false;
    bool BridgePart2IsInPlace = false;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnTriggerStay(hy::Collider& other) override;
    void OnTriggerExit(hy::Collider& other) override;
    void OnFrame() override;

    /// 1 or 2.
    int outlineNumber() const { return outline_; }
    /// Some piece lies in this outline.
    bool SomePieceIsInPlace() const { return BridgePart1IsInPlace || BridgePart2IsInPlace; }

protected:
    explicit BridgeOutlineScript(int outline) : outline_(outline) {}

private:
    BridgeOutlineRule Rule() const;
    // Marks the corner of each piece the rule lets in whose marker is `other`.
    void MarkCorners(const hy::Collider& other, bool inside);
    // Whether all four corners of `piece` are in this outline.
    bool Fits(BridgePartScript* piece) const;
    void Show(bool green);
    int outline_;
};

/// Bridge outline 1.
class BridgePart1OutlineScript final : public BridgeOutlineScript {
    HY_COMPONENT(BridgePart1OutlineScript)
public:
    BridgePart1OutlineScript() : BridgeOutlineScript(1) {}
};

/// Bridge outline 2.
class BridgePart2OutlineScript final : public BridgeOutlineScript {
    HY_COMPONENT(BridgePart2OutlineScript)
public:
    BridgePart2OutlineScript() : BridgeOutlineScript(2) {}
};

}  // namespace game

/*
 * Tracks which corners of the two bridge pieces lie in an outline and shows the green drawing
 * while a piece fits. Trigger contacts write corner marks into the pieces' own lists, and the
 * frame step reads those marks to update the two in-place flags and the sprite. Both paths first
 * ask for the rule of the current world and level, and stop when it is Idle.
 */
#include "game/level/bridge_outline.h"

#include "game/level/bridge_part.h"
#include "game/level/lap_time_manager.h"
#include "game/level/outline.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {

BridgeOutlineRule BridgeOutlineRuleOf(int outline, int32_t world, int32_t level) {
    if (outline == 1) {
        // In world 2 level 6, for example, outline 1 is idle while outline 2 takes either piece.
        if (world == 1 && level == 6) return BridgeOutlineRule::EitherPiece;
        if (world == 3 && level == 7) return BridgeOutlineRule::FirstPieceOnly;
        return BridgeOutlineRule::Idle;
    }
    // Outline 2 tests the level number only.
    return level == 6 ? BridgeOutlineRule::EitherPiece : BridgeOutlineRule::Idle;
}

void BridgeOutlineScript::Describe(hy::Fields& f) {
    f.Field("ScriptForBridgePart1", ScriptForBridgePart1);
    f.Field("ScriptForBridgePart2", ScriptForBridgePart2);
    f.Field("SpriteGreen", SpriteGreen);
    f.Field("SpriteOriginal", SpriteOriginal);
    f.Field("SpriteRendererForOutlineItem", SpriteRendererForOutlineItem);
    f.Field("BridgePart1IsInPlace", BridgePart1IsInPlace);
    f.Field("BridgePart2IsInPlace", BridgePart2IsInPlace);
}

void BridgeOutlineScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LapTimeManagerScript>();
    if (!SpriteRendererForOutlineItem) SpriteRendererForOutlineItem = gameObject()->GetComponent<hy::SpriteRenderer>();
}

BridgeOutlineRule BridgeOutlineScript::Rule() const {
    const LapTimeManagerScript* ltm = LapTimeManager.Get();
    // Without a level controller the rule is Idle. Fits relies on this: it uses LapTimeManager
    // without a null test and is called only after OnFrame has ruled out Idle.
    return ltm ? BridgeOutlineRuleOf(outline_, ltm->WorldNumber, ltm->LevelNumber) : BridgeOutlineRule::Idle;
}

void BridgeOutlineScript::MarkCorners(const hy::Collider& other, bool inside) {
    const BridgeOutlineRule rule = Rule();
    if (rule == BridgeOutlineRule::Idle) return;
    BridgePartScript* pieces[2] = {ScriptForBridgePart1.Get(), ScriptForBridgePart2.Get()};
    const int count = rule == BridgeOutlineRule::FirstPieceOnly ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        BridgePartScript* piece = pieces[i];
        if (!piece) continue;
        const int corner = piece->CornerIndexOf(other.gameObject());
        // The collider is not a corner marker of this piece; it may still belong to the other one.
        if (corner < 0) continue;
        const auto c = static_cast<size_t>(corner);
        std::vector<bool>& mine = piece->InsideOutlineList(outline_);
        // ListOfTriggerBooleans is shared by both outlines and holds whatever was written last, so
        // Fits reads the list kept for this outline instead.
        if (c < piece->ListOfTriggerBooleans.size()) piece->ListOfTriggerBooleans[c] = inside;
        if (c < mine.size()) mine[c] = inside;
    }
}

// Stay repeats the mark while contact lasts, so no separate enter step is needed.
void BridgeOutlineScript::OnTriggerStay(hy::Collider& other) { MarkCorners(other, true); }

void BridgeOutlineScript::OnTriggerExit(hy::Collider& other) { MarkCorners(other, false); }

bool BridgeOutlineScript::Fits(BridgePartScript* piece) const {
    return piece && LapTimeManager->CheckIfAllBooleanVariablesAreTrueInAList(piece->InsideOutlineList(outline_));
}

void BridgeOutlineScript::Show(bool green) {
    ShowOutlineSprite(SpriteRendererForOutlineItem.Get(), green ? SpriteGreen : SpriteOriginal);
}

void BridgeOutlineScript::OnFrame() {
    const BridgeOutlineRule rule = Rule();
    if (rule == BridgeOutlineRule::Idle) return;
    if (BridgePart1IsInPlace && BridgePart2IsInPlace) return;
    if (rule == BridgeOutlineRule::FirstPieceOnly) {
        // Once the first piece has fitted, the outline keeps it and stays green.
        if (!BridgePart1IsInPlace) {
            // The flag is not tested again after it turns true, so moving the piece away later
            // does not clear it.
            BridgePart1IsInPlace = Fits(ScriptForBridgePart1.Get());
            Show(BridgePart1IsInPlace);
        }
        return;
    }
    // The piece already in place keeps the outline: while the second fits, the first is not
    // tested. If both start to fit in the same frame, the first wins, since its flag then skips
    // the block below.
    if (!BridgePart2IsInPlace) {
        BridgePart1IsInPlace = Fits(ScriptForBridgePart1.Get());
        Show(BridgePart1IsInPlace);
    }
    // When the first piece has just left, the second is tested in this same frame, and its result
    // decides the drawing shown.
    if (!BridgePart1IsInPlace) {
        BridgePart2IsInPlace = Fits(ScriptForBridgePart2.Get());
        Show(BridgePart2IsInPlace);
    }
}

}  // namespace game

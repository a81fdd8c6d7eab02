/*
 * Watches the bridge outlines of a level and, once enough are filled, marks the bridge as built
 * and opens its movable parts. Each frame FilledNow is compared with OutlinesFilled, the highest
 * count so far, and only a rise leads to a hint or to completion. World 3 level 7 is a special
 * case in the count, the target and the texts.
 */
#include "game/scenery/bridge_manager.h"

#include "game/level/bridge_outline.h"
#include "game/level/level_registry.h"
#include "game/scenery/hinged_part.h"
#include "game/scenery/level_hint.h"
#include "platform/app/app.h"

namespace game {
namespace {

constexpr const char* kOnePartInPlace = "One part of the bridge is in place. Bring the other one.";

// The hints, the target and the count all ask this one function, so they cannot disagree about the
// level.
bool UsesFirstOutlineOnly(int32_t world, int32_t level) { return world == 3 && level == 7; }

}  // namespace

BridgeHints BridgeHintsOf(int32_t world, int32_t level) {
    if (world == 1 && level == 6) return {kOnePartInPlace, "The bridge is ready. Drive the truck to the goal."};
    // The null text means no hint for a part in place: here the first outline already completes
    // the bridge.
    if (UsesFirstOutlineOnly(world, level)) return {nullptr, "The bridge is ready. Now load all stones to the truck."};
    return {kOnePartInPlace, "The bridge is ready."};
}

void BridgeManagerScript::Describe(hy::Fields& f) {
    f.Field("ScriptForBridgeOutline1", ScriptForBridgeOutline1);
    f.Field("ScriptForBridgeOutline2", ScriptForBridgeOutline2);
    f.Field("ListOfMovableBridgeParts", ListOfMovableBridgeParts);
    f.Field("OutlinesFilled", OutlinesFilled);
    f.Field("BridgeIsBuilt", BridgeIsBuilt);
}

void BridgeManagerScript::OnCreate() {
    // If the object is not found the reference stays empty, and OnFrame then does nothing.
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LevelRegistry>();
}

int32_t BridgeManagerScript::OutlinesToFill() const {
    const LevelRegistry* ltm = LapTimeManager.Get();
    if (ltm && UsesFirstOutlineOnly(ltm->WorldNumber, ltm->LevelNumber)) return ScriptForBridgeOutline1 ? 1 : 0;
    return (ScriptForBridgeOutline1 ? 1 : 0) + (ScriptForBridgeOutline2 ? 1 : 0);
}

int32_t BridgeManagerScript::FilledNow() const {
    const LevelRegistry* ltm = LapTimeManager.Get();
    const BridgePart1OutlineScript* o1 = ScriptForBridgeOutline1.Get();
    const BridgePart2OutlineScript* o2 = ScriptForBridgeOutline2.Get();
    // This level tests the one flag BridgePart1IsInPlace, while the others accept any piece
    // SomePieceIsInPlace reports.
    if (ltm && UsesFirstOutlineOnly(ltm->WorldNumber, ltm->LevelNumber)) return o1 && o1->BridgePart1IsInPlace ? 1 : 0;
    return (o1 && o1->SomePieceIsInPlace() ? 1 : 0) + (o2 && o2->SomePieceIsInPlace() ? 1 : 0);
}

void BridgeManagerScript::OnFrame() {
    const LevelRegistry* ltm = LapTimeManager.Get();
    if (!ltm || BridgeIsBuilt) return;
    const int32_t filled = FilledNow();
    // Taking a piece out and putting it back repeats no hint, as the count has to pass its old
    // peak. With no outlines set it stays at 0 and the bridge is never marked as built.
    if (filled <= OutlinesFilled) return;
    OutlinesFilled = filled;
    const int32_t needed = OutlinesToFill();
    const BridgeHints hints = BridgeHintsOf(ltm->WorldNumber, ltm->LevelNumber);
    // With two outlines, a count of 1 gives the partly built text and 2 the built one; if both
    // fill in the same frame, only the built text appears.
    BridgeIsBuilt = filled >= needed;
    const char* text = BridgeIsBuilt ? hints.built : hints.partlyBuilt;
    if (text) ShowLevelHint(ltm, text);
    // Runs once, since BridgeIsBuilt ends OnFrame early from the next frame on.
    if (BridgeIsBuilt)
        for (const auto& part : ListOfMovableBridgeParts)
            if (part) part->Open();
}

}  // namespace game

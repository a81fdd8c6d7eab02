/*
 * Turns trigger overlaps into an item's inside state and the outline's look. Stay and exit reports
 * write corner flags held by the item, and OnFrame reads them back to set IsInside and choose the
 * sprite. OnCreate has to find the level controller first, since OnFrame returns early without it.
 */
#include "game/level/outline.h"

#include "game/level/base_item.h"
#include "game/level/lap_time_manager.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {

void ShowOutlineSprite(hy::SpriteRenderer* renderer, const hy::SpriteRef& sprite) {
    if (!renderer) return;
    // A sprite that is already shown is not set again, as OnFrame calls this repeatedly; the alpha
    // is written either way.
    if (!(renderer->sprite == sprite)) renderer->SetSprite(sprite);
    renderer->color.a = kOutlineAlpha;
}

void BaseOutlineScript::Describe(hy::Fields& f) {
    f.Field("CorrespondingItemScript", CorrespondingItemScript);
    f.Field("SpriteGreen", SpriteGreen);
    f.Field("SpriteOriginal", SpriteOriginal);
}

void BaseOutlineScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LapTimeManagerScript>();
    SpriteRendererForItem = gameObject()->GetComponent<hy::SpriteRenderer>();
}

void BaseOutlineScript::MarkCorner(const hy::Collider& other, bool inside) {
    BaseItemScript* item = CorrespondingItemScript.Get();
    if (!item) return;
    const int corner = item->CornerIndexOf(other.gameObject());
    // The sign is tested before the cast, which would turn -1 into a huge size_t.
    if (corner >= 0 && static_cast<size_t>(corner) < item->ListOfTriggerBooleans.size())
        item->ListOfTriggerBooleans[static_cast<size_t>(corner)] = inside;
}

void BaseOutlineScript::OnTriggerStay(hy::Collider& other) { MarkCorner(other, true); }

void BaseOutlineScript::OnTriggerExit(hy::Collider& other) { MarkCorner(other, false); }

void BaseOutlineScript::OnFrame() {
    BaseItemScript* item = CorrespondingItemScript.Get();
    const LapTimeManagerScript* ltm = LapTimeManager.Get();
    if (!item || !ltm) return;
    // In other levels IsInside and the drawing stay as they are, though trigger reports still
    // write the flags.
    if (variant_.onlyLevelNumber != 0 && ltm->LevelNumber != variant_.onlyLevelNumber) return;

    hy::SpriteRenderer* renderer = SpriteRendererForItem.Get();
    item->IsInside = ltm->CheckIfAllBooleanVariablesAreTrueInAList(item->ListOfTriggerBooleans);
    ShowOutlineSprite(renderer, item->IsInside ? SpriteGreen : SpriteOriginal);
    if (variant_.reorders && renderer)
        renderer->sortingOrder = item->IsInside ? kOutlineOrderInside : kOutlineOrderOutside;
}

}  // namespace game

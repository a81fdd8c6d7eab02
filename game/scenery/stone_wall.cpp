/*
 * Watches the blocks of a wall each frame, lets the ones above a broken block fall, and reports
 * once when all are broken. The seen_ flags run parallel to ListOfBlocks and make each break
 * release its neighbours a single time. When the broken count reaches the list size, the hint is
 * shown and the bound handler called.
 */
#include "game/scenery/stone_wall.h"

#include <cmath>

#include "game/level/level_registry.h"
#include "game/scenery/concrete_block.h"
#include "game/scenery/level_hint.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// A broken block keeps its place but no longer has a collider, so its extent comes from
// the intact block's shape: blocks of one wall share a size.
constexpr float kOverlapMargin = 0.05f;

bool Bounds(const BetoniHarkkoExplodingScript& block, hy::Vec2& min, hy::Vec2& max) {
    const auto* c = block.gameObject()->GetComponent<hy::Collider>();
    return c && c->WorldBounds(min, max);
}

}  // namespace

void StoneWallManagerScript::Describe(hy::Fields& f) {
    f.Field("ListOfBlocks", ListOfBlocks);
    f.Field("BlocksDestroyed", BlocksDestroyed);
    f.Field("WallIsDown", WallIsDown);
    f.Field("WallDownText", WallDownText);
    f.Field("onWallDown", onWallDown);
}

void StoneWallManagerScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LevelRegistry>();
}

void StoneWallManagerScript::OnStart() { seen_.assign(ListOfBlocks.size(), false); }

void StoneWallManagerScript::ReleaseBlocksAbove(const BetoniHarkkoExplodingScript& broken) {
    const hy::Vec2 at = broken.transform().Position().xy();
    for (const auto& ref : ListOfBlocks) {
        BetoniHarkkoExplodingScript* block = ref.Get();
        if (!block || block == &broken || block->ItemIsDestroyed) continue;
        hy::Vec2 min, max;
        if (!Bounds(*block, min, max)) continue;
        const float halfWidth = (max.x - min.x) * 0.5f;
        const hy::Vec2 p = block->transform().Position().xy();
        // Takes every block that is higher and overlaps sideways, not just the next one up. For
        // blocks 1 m wide the limit is 0.95 m: one offset by half a block is released, one in the
        // next column, 1 m away, is not.
        if (p.y <= at.y || std::abs(p.x - at.x) >= 2.0f * halfWidth - kOverlapMargin) continue;
        hy::Rigidbody* rb = block->gameObject()->GetComponent<hy::Rigidbody>();
        if (rb && rb->bodyType() != hy::BodyType::Dynamic) {
            rb->SetBodyType(hy::BodyType::Dynamic);
            rb->WakeUp();
        }
    }
}

void StoneWallManagerScript::OnFrame() {
    if (WallIsDown) return;
    // Resizing keeps the flags already set, so blocks handled earlier are not released again.
    if (seen_.size() != ListOfBlocks.size()) seen_.resize(ListOfBlocks.size(), false);
    int32_t broken = 0;
    for (size_t i = 0; i < ListOfBlocks.size(); ++i) {
        const BetoniHarkkoExplodingScript* block = ListOfBlocks[i].Get();
        if (!block || !block->ItemIsDestroyed) continue;
        ++broken;
        if (!seen_[i]) {
            seen_[i] = true;
            ReleaseBlocksAbove(*block);
        }
    }
    BlocksDestroyed = broken;
    if (ListOfBlocks.empty() || broken < static_cast<int32_t>(ListOfBlocks.size())) return;
    // From the next frame on this flag ends the work at the top, so hint and handler come once. A
    // scene that starts with it set gets neither.
    WallIsDown = true;
    ShowLevelHint(LapTimeManager.Get(), WallDownText);
    onWallDown.Invoke();
}

}  // namespace game

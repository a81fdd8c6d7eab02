// Outline targets: a half-transparent drawing of an item's shape, placed where that item
// must end up, with a trigger collider of the same shape. The outline marks which of
// its item's corner markers overlap it; when all four do, the item is inside and the
// drawing turns green.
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

class BaseItemScript;        // game/level/base_item.h
class LapTimeManagerScript;  // game/level/lap_time_manager.h

/// Alpha every outline drawing is shown with (its colour is kept).
inline constexpr float kOutlineAlpha = 0.5f;

/// What tells the single-item outline classes apart: where their frame step runs and
/// whether they move their drawing in front of the items while filled.
struct OutlineVariant {
    /// 0: every level; otherwise only levels with this number (any world).
    int32_t onlyLevelNumber = 0;
    /// Sorting order 1 while the item is inside and -10 otherwise.
    bool reorders = false;
};

/// Sorting orders of a reordering outline.
inline constexpr int kOutlineOrderInside = 1, kOutlineOrderOutside = -10;

/// The outline of one item. On the outline's object, next to its trigger collider and
/// its SpriteRenderer.
///
/// Stay and exit reports of the trigger set and clear the item's per-corner
/// ListOfTriggerBooleans; each frame (only in the variant's levels) the item's IsInside
/// follows whether all four are set, and the drawing shows SpriteGreen or SpriteOriginal
/// at alpha 0.5.
class BaseOutlineScript : public hy::Behaviour {
    HY_COMPONENT(BaseOutlineScript)
public:
    BaseOutlineScript() = default;

    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LapTimeManagerScript> LapTimeManager;
    /// The item this outline is for (scene data).
    hy::Ref<BaseItemScript> CorrespondingItemScript;
    /// The outline's own drawing; found at creation.
    hy::Ref<hy::SpriteRenderer> SpriteRendererForItem;
    /// Drawing shown while the item is inside (scene data).
    hy::SpriteRef SpriteGreen;
    /// Drawing shown otherwise (scene data).
    hy::SpriteRef SpriteOriginal;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnTriggerStay(hy::Collider& other) override;
    void OnTriggerExit(hy::Collider& other) override;
    void OnFrame() override;

    const OutlineVariant& variant() const { return variant_; }

protected:
    explicit BaseOutlineScript(OutlineVariant v) : variant_(v) {}

private:
    // Sets the item's corner flag of the marker `other` belongs to, if it is one.
    void MarkCorner(const hy::Collider& other, bool inside);
    OutlineVariant variant_{0, true};
};

/// Outline of the blue container: works only in levels numbered 5.
class ContainerBlue1OutlineScript final : public BaseOutlineScript {
    HY_COMPONENT(ContainerBlue1OutlineScript)
public:
    ContainerBlue1OutlineScript() : BaseOutlineScript({5, false}) {}
};

/// Outline of the red container: works only in levels numbered 5.
class ContainerRed1OutlineScript final : public BaseOutlineScript {
    HY_COMPONENT(ContainerRed1OutlineScript)
public:
    ContainerRed1OutlineScript() : BaseOutlineScript({5, false}) {}
};

/// Outline of the explosive crate: works only in levels numbered 11.
class CrateTNTOutlineScript final : public BaseOutlineScript {
    HY_COMPONENT(CrateTNTOutlineScript)
public:
    CrateTNTOutlineScript() : BaseOutlineScript({11, false}) {}
};

/// Shows `sprite` on `renderer` at the outline alpha, keeping the renderer's colour.
void ShowOutlineSprite(hy::SpriteRenderer* renderer, const hy::SpriteRef& sprite);

}  // namespace game

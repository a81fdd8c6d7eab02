// The concrete block: broken by the wrecking ball in one very hard hit or two medium
// ones. A broken block does not fail the level; the stone-wall manager
// (game/scenery/stone_wall.h) watches the blocks.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class SpriteRenderer;
struct Collision;
}  // namespace hy

namespace game {

class LevelRegistry;         // game/level/level_registry.h

/// On the block's object (with its Rigidbody, collider and SpriteRenderer). Only hits of
/// the WreckingBall object count: above 14 m/s the block breaks at once; a hit in
/// (9, 14] m/s cracks it, and a second one breaks it; 9 m/s or less does nothing.
class BetoniHarkkoExplodingScript final : public hy::Behaviour {
    HY_COMPONENT(BetoniHarkkoExplodingScript)
public:
    /// Relative speeds, m/s: above kCrackSpeed a hit counts, above kBreakSpeed it breaks at once.
    static constexpr float kCrackSpeed = 9.0f, kBreakSpeed = 14.0f;
    /// Name of the cracked drawing.
    static constexpr const char* kCrackedSpriteName = "BetoniHarkko2B";

    // Fields, in declaration order --------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// The block is broken.
    bool ItemIsDestroyed = false;
    /// The wrecking ball's object (scene data).
    hy::Ref<hy::GameObject> WreckingBall;
    /// The cracked drawing, loaded at creation.
    hy::SpriteRef SecondStageSprite;
    /// The block's own drawing, found at creation.
    hy::Ref<hy::SpriteRenderer> BlockSpriteRenderer;
    /// Cracked, broken.
    bool Phase1 = false, Phase2 = false;
    /// Dust shown where the block broke (scene data, may be none; inactive until then).
    hy::Ref<hy::GameObject> BreakEffect;
    /// Prefab of the pieces the block breaks into (scene data, may be none), and how many.
    std::string Debris;
    int32_t DebrisPieces = 6;
    /// Fastest throw of the pieces, m/s.
    static constexpr float kDebrisSpeed = 3.0f;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnCollisionEnter(const hy::Collision& c) override;

    /// Hides the drawing, turns the collider off, sets ItemIsDestroyed and throws the
    /// debris.
    void BreakBlock();
};

}  // namespace game

/*
 * Breaks a concrete block under hits from one particular object, the wrecking ball.
 * OnCollisionEnter grades each hit by relative speed and records progress in Phase1 and Phase2;
 * the hit that completes it calls BreakBlock, which hides and freezes the block instead of
 * destroying its object. ItemIsDestroyed is tested before each call, as BreakBlock has no guard of
 * its own.
 */
#include "game/scenery/concrete_block.h"

#include <vector>

#include "game/level/level_registry.h"
#include "game/scenery/debris.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"

namespace game {

void BetoniHarkkoExplodingScript::Describe(hy::Fields& f) {
    f.Field("ItemIsDestroyed", ItemIsDestroyed);
    f.Field("WreckingBall", WreckingBall);
    f.Field("Phase1", Phase1);
    f.Field("Phase2", Phase2);
    f.Field("BreakEffect", BreakEffect);
    f.Field("Debris", Debris);
    f.Field("DebrisPieces", DebrisPieces);
}

void BetoniHarkkoExplodingScript::OnCreate() {
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LevelRegistry>();
    SecondStageSprite = hy::SpriteRef{kCrackedSpriteName};
    hy::SpriteLibrary::Resolve(SecondStageSprite);
    BlockSpriteRenderer = gameObject()->GetComponent<hy::SpriteRenderer>();
}

void BetoniHarkkoExplodingScript::OnCollisionEnter(const hy::Collision& c) {
    const hy::GameObject* ball = WreckingBall.Get();
    if (!ball) return;
    // The collider that was hit may sit on another object than the ball's body, so either match
    // counts.
    const hy::GameObject* otherBody = c.otherRigidbody ? c.otherRigidbody->gameObject() : nullptr;
    if (c.otherObject != ball && otherBody != ball) return;

    const float speed = c.relativeVelocity.Length();
    if (speed > kBreakSpeed) {
        // Both phases are set at once, so a later medium hit finds nothing left to do.
        Phase1 = true;
        Phase2 = true;
        if (!ItemIsDestroyed) BreakBlock();
    } else if (speed > kCrackSpeed) {
        // Two hits at 10 m/s crack and then break the block; exactly 14 m/s is still a medium hit.
        if (!Phase1) {
            Phase1 = true;
            if (hy::SpriteRenderer* r = BlockSpriteRenderer.Get()) r->SetSprite(SecondStageSprite);
        } else if (!Phase2) {
            Phase2 = true;
            if (!ItemIsDestroyed) BreakBlock();
        }
    }
}

void BetoniHarkkoExplodingScript::BreakBlock() {
    if (hy::SpriteRenderer* r = BlockSpriteRenderer.Get()) r->SetEnabled(false);
    std::vector<hy::Collider*> colliders;
    gameObject()->GetComponents(colliders);
    for (hy::Collider* col : colliders) col->SetEnabled(false);
    if (hy::Rigidbody* body = gameObject()->GetComponent<hy::Rigidbody>()) {
        // Nothing left to hold it up: it stays where it broke instead of falling away.
        body->SetGravityScale(0.0f);
        // Gravity off alone would leave it drifting with the speed the hit gave it.
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    ItemIsDestroyed = true;
    if (hy::GameObject* dust = BreakEffect.Get()) {
        dust->transform().SetRotation(0.0f);
        dust->SetActive(true);
    }
    ScatterDebris(Debris, transform().Position().xy(), DebrisPieces, kDebrisSpeed);
}

}  // namespace game

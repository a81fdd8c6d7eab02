// Explosive crates: items that blow up when hit too hard, which ends the level (every
// vehicle loses its controls, the camera shakes, then the fail dialog opens).
#pragma once
#include <cstdint>
#include <string>

#include "game/level/base_item.h"
#include "platform/core/handle.h"

namespace hy {
class AudioSource;
struct Collision;
}  // namespace hy

namespace game {

class LevelRegistry;         // game/level/level_registry.h

/// What both explosive crates share: the explosion, and the order of the checks of a
/// hit (ignored hit, level completed, too soft, already exploded). The two classes
/// differ in which hits they ignore, how they measure a hit and when they sound.
class ExplosiveItemScript : public BaseItemScript {
public:
    // Fields, in declaration order (after the item's) -------------------------------
    /// The level controller; found at creation.
    hy::Ref<LevelRegistry> LapTimeManager;
    /// Explosion sound (scene data, may be none).
    hy::Ref<hy::AudioSource> ExplosionSoundAudioSource;
    /// The crate has exploded.
    bool ItemIsDestroyed = false;
    /// A burst shown where the crate was (scene data, may be none; inactive until then).
    hy::Ref<hy::GameObject> ExplosionEffect;
    /// Prefab of the pieces the crate leaves (scene data, may be none), and how many.
    std::string Debris;
    int32_t DebrisPieces = 7;

    void Describe(hy::Fields& f) override;
    /// The item's creation step, then finds the level controller.
    void OnCreate() override;
    void OnCollisionEnter(const hy::Collision& c) override;

    /// Blows the crate up: sound (when wanted and not already playing), crate and corner
    /// colliders off, drawing hidden, ItemIsDestroyed, its debris thrown, every vehicle's
    /// input off, and the camera shake that ends in the fail dialog.
    void Explode();

protected:
    /// Hits from this object never count (the hook).
    virtual bool IgnoresHitsFrom(const hy::GameObject& other) const = 0;
    /// A hit at this relative velocity (m/s) is hard enough to explode.
    virtual bool IsHardEnough(hy::Vec2 relativeVelocity) const = 0;
    /// The explosion sound is wanted now.
    virtual bool SoundWanted() const = 0;
};

/// The explosive crate: explodes when the squared relative speed of a hit exceeds
/// explosionLimit (82.5, about 9.08 m/s); hits from objects on the layer "hook" never count.
class ExplodingScript final : public ExplosiveItemScript {
    HY_COMPONENT(ExplodingScript)
public:
    // Fields, in declaration order (after the shared ones) --------------------------
    /// Sound effects wanted: the preference "MusicOn" is 1 (read at creation).
    bool isSfxOn = false;
    /// Limit on the squared relative speed of a hit, (m/s)^2.
    float explosionLimit = 82.5f;
    float explosionLimitMultiplier = 3.75f;
    /// Number of the physics layer named "hook".
    int32_t layerHook = -1;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;

protected:
    bool IgnoresHitsFrom(const hy::GameObject& other) const override;
    bool IsHardEnough(hy::Vec2 relativeVelocity) const override;
    bool SoundWanted() const override { return isSfxOn; }
};

/// The special explosive crate: explodes above a relative speed of 4.5 m/s; hits from
/// objects tagged "hook" never count; sounds unless the preference "MusicOn" is 0.
class ExplodingScriptForCrateSpecial final : public ExplosiveItemScript {
    HY_COMPONENT(ExplodingScriptForCrateSpecial)
public:
    /// Limit on the relative speed of a hit, m/s.
    static constexpr float kSpeedLimit = 4.5f;

protected:
    bool IgnoresHitsFrom(const hy::GameObject& other) const override;
    bool IsHardEnough(hy::Vec2 relativeVelocity) const override;
    bool SoundWanted() const override;
};

/// A short burst (explosion or dust): when its object is activated it grows and fades
/// over `Duration` seconds of game time, then deactivates itself. Works on the
/// SpriteRenderer of its object.
class ExplosionFlashScript final : public hy::Behaviour {
    HY_COMPONENT(ExplosionFlashScript)
public:
    /// Seconds of game time the burst lasts.
    float Duration = 0.6f;
    /// Scale at the start and at the end.
    float StartScale = 0.5f, EndScale = 1.8f;

    void Describe(hy::Fields& f) override;
    void OnEnable() override;
    void OnFrame() override;

private:
    double start_ = 0.0;
};

}  // namespace game

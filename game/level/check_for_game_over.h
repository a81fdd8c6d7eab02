// Failure detectors: an object that must not stay in contact for long (a vehicle body
// lying on the ground) adds up its contact time and ends the level at a limit: in a
// level with the HUD through the fail dialog (whose "again" restarts it), elsewhere by
// loading the level's scene again.
#pragma once
#include <cstdint>

#include "platform/core/object.h"

namespace game {

/// The shared part of both detectors. `CollisionDuration` is never reset within a
/// level: separate contacts add up.
class GameOverDetector : public hy::Behaviour {
public:
    // Fields, in declaration order --------------------------------------------------
    /// Seconds of contact added up so far.
    float CollisionDuration = 0.0f;
    /// Limit in seconds.
    float TimeToGameOver = 5.0f;
    /// Set when the limit was reached.
    bool IsGameOver = false;
    /// World and level of the running level, from the preferences at creation.
    int32_t WorldNumber = 1;
    int32_t LevelNumber = 1;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;

    /// One physics step of contact: adds the step time and ends the level at the limit
    /// (once; not after the goal).
    void AddContactStep();

protected:
    /// The 3D variant writes one more developer line first.
    virtual bool WritesExtraMessage() const { return false; }
};

/// Reacts to 3D collision contact. The engine's physics is 2D only, so this variant
/// receives no contacts; it exists so that scenes can name it.
class CheckForGameOver : public GameOverDetector {
    HY_COMPONENT(CheckForGameOver)
protected:
    bool WritesExtraMessage() const override { return true; }
};

/// Reacts to 2D collision contact.
class CheckForGameOver2D : public GameOverDetector {
    HY_COMPONENT(CheckForGameOver2D)
public:
    void OnCollisionStay(const hy::Collision& c) override;
};

}  // namespace game

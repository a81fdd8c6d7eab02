/*
 * Turns a hard hit on a crate into an explosion that fails the level, and animates the burst.
 * OnCollisionEnter in the shared base asks the derived class whether to ignore the hit and whether
 * it is hard enough, then calls Explode. That hides and freezes the crate, activates the burst,
 * throws debris and hands over to the camera, whose shake later opens the fail dialog.
 * ItemIsDestroyed keeps a crate from exploding twice.
 */
#include "game/scenery/explosives.h"

#include <vector>

#include "game/controls/controls.h"
#include "game/level/level_registry.h"
#include "game/scenery/camera_script.h"
#include "game/scenery/debris.h"
#include "platform/app/app.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"

namespace game {
namespace {

// Fastest throw of a crate's debris, m/s.
constexpr float kDebrisSpeed = 5.5f;

void DisableColliders(hy::GameObject* go) {
    if (!go) return;
    std::vector<hy::Collider*> colliders;
    go->GetComponents(colliders);
    for (hy::Collider* c : colliders) c->SetEnabled(false);
}

}  // namespace

// Shared ---------------------------------------------------------------------------------

void ExplosiveItemScript::Describe(hy::Fields& f) {
    BaseItemScript::Describe(f);
    f.Field("ExplosionSoundAudioSource", ExplosionSoundAudioSource);
    f.Field("ItemIsDestroyed", ItemIsDestroyed);
    f.Field("ExplosionEffect", ExplosionEffect);
    f.Field("Debris", Debris);
    f.Field("DebrisPieces", DebrisPieces);
}

void ExplosiveItemScript::OnCreate() {
    BaseItemScript::OnCreate();
    if (hy::GameObject* ltm = hy::FindObject("LapTimeManager")) LapTimeManager = ltm->GetComponent<LevelRegistry>();
}

void ExplosiveItemScript::OnCollisionEnter(const hy::Collision& c) {
    if (!c.otherObject || IgnoresHitsFrom(*c.otherObject)) return;
    const LevelRegistry* ltm = LapTimeManager.Get();
    // A level already completed can no longer be failed by a crate.
    if (ltm && ltm->TouchManager && ltm->TouchManager->LevelCompleted) return;
    if (!IsHardEnough(c.relativeVelocity) || ItemIsDestroyed) return;
    Explode();
}

void ExplosiveItemScript::Explode() {
    hy::AudioSource* sound = ExplosionSoundAudioSource.Get();
    if (SoundWanted() && sound && !sound->IsPlaying()) sound->Play();

    if (auto* renderer = gameObject()->GetComponent<hy::SpriteRenderer>()) renderer->SetEnabled(false);
    DisableColliders(gameObject());
    for (const auto& corner : ListOfColliders) DisableColliders(corner.Get());
    // Without colliders the body would fall for ever; it stays where it blew up.
    if (hy::Rigidbody* body = rb.Get()) {
        body->SetGravityScale(0.0f);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    ItemIsDestroyed = true;
    if (hy::GameObject* effect = ExplosionEffect.Get()) {
        effect->transform().SetRotation(0.0f);
        effect->SetActive(true);
    }
    ScatterDebris(Debris, transform().Position().xy(), DebrisPieces, kDebrisSpeed);

    // Without a level controller the crate still blows up, but no input is cut and no fail dialog
    // follows from here.
    if (LevelRegistry* ltm = LapTimeManager.Get()) {
        ltm->SetAllCarInputEnablesFalse();
        if (ltm->ScriptForCamera) ltm->ScriptForCamera->Shake();
    }
}

// The explosive crate --------------------------------------------------------------------

void ExplodingScript::Describe(hy::Fields& f) { ExplosiveItemScript::Describe(f); }

void ExplodingScript::OnCreate() {
    ExplosiveItemScript::OnCreate();
    // Read once, so a change of the preference during the level does not reach this crate.
    const int32_t music = hy::Prefs::GetInt("MusicOn", 1);
    // Only the two meaningful values switch the sound; anything else leaves it off.
    if (music == 1 || music == 0) isSfxOn = music == 1;
    layerHook = hy::Layers::IndexOf("hook");
    explosionLimit = 82.5f;
    explosionLimitMultiplier = 3.75f;
}

bool ExplodingScript::IgnoresHitsFrom(const hy::GameObject& other) const { return other.layer() == layerHook; }

// Compares squares to spare a root: (9, 1) gives 82 and is survived, (9, 2) gives 85 and explodes.
bool ExplodingScript::IsHardEnough(hy::Vec2 v) const { return v.x * v.x + v.y * v.y > explosionLimit; }

// The special crate ----------------------------------------------------------------------

bool ExplodingScriptForCrateSpecial::IgnoresHitsFrom(const hy::GameObject& other) const {
    return other.tag() == "hook";
}

bool ExplodingScriptForCrateSpecial::IsHardEnough(hy::Vec2 v) const { return v.Length() > kSpeedLimit; }

// Read afresh at each explosion, and every value but 0 sounds; a 2 would leave ExplodingScript
// silent.
bool ExplodingScriptForCrateSpecial::SoundWanted() const { return hy::Prefs::GetInt("MusicOn", 1) != 0; }

// The burst ------------------------------------------------------------------------------

void ExplosionFlashScript::Describe(hy::Fields& f) {
    f.Field("Duration", Duration);
    f.Field("StartScale", StartScale);
    f.Field("EndScale", EndScale);
}

// Restarts the clock on every activation, so the same burst can be shown again.
void ExplosionFlashScript::OnEnable() {
    start_ = hy::Time::time;
    transform().SetLocalScale({StartScale, StartScale});
}

void ExplosionFlashScript::OnFrame() {
    // A Duration of 0 or less counts as finished, which avoids a division by zero. The times are
    // subtracted as doubles before narrowing to float, which keeps short steps precise late in a
    // long run.
    const float t = Duration > 0.0f ? static_cast<float>((hy::Time::time - start_) / Duration) : 1.0f;
    if (t >= 1.0f) {
        gameObject()->SetActive(false);
        return;
    }
    const float s = StartScale + (EndScale - StartScale) * t;
    transform().SetLocalScale({s, s});
    // Squaring t keeps the burst bright at first: halfway, at scale 1.15 with the defaults, alpha
    // is still 0.75.
    if (auto* renderer = gameObject()->GetComponent<hy::SpriteRenderer>()) renderer->color.a = 1.0f - t * t;
}

}  // namespace game

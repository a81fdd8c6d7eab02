/*
 * Keeps one music object playing across scene loads. OnCreate settles which object is the static
 * Instance before SetOn applies the stored switch, as SetOn acts on Instance alone.
 */
#include "game/menus/background_music.h"

#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"

namespace game {

void BackgroundMusic::OnCreate() {
    if (Instance && Instance.Get() != this) {
        gameObject()->scene()->Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->scene()->DontDestroyOnLoad(gameObject());
    if (hy::AudioSource* source = Source()) source->loop = true;
    SetOn(StoredMusicOn());
}

hy::AudioSource* BackgroundMusic::Source() const { return gameObject()->GetComponent<hy::AudioSource>(); }

void BackgroundMusic::SetOn(bool on) {
    if (!Instance) return;
    // Recorded before the source is looked up, so IsOn reports the switch even without an
    // AudioSource.
    Instance->on_ = on;
    hy::AudioSource* source = Instance->Source();
    if (!source) return;
    // The IsPlaying test keeps a repeated switch-on from calling Play again.
    if (on && !source->IsPlaying()) source->Play();
    if (!on && source->IsPlaying()) source->Stop();
}

bool BackgroundMusic::IsOn() {
    return Instance && Instance->on_;
}

bool BackgroundMusic::StoredMusicOn() { return hy::Prefs::GetInt("MusicOn", 1) != 0; }

}  // namespace game

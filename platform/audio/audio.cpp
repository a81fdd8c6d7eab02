/*
 * Ties an AudioSource to at most one engine voice, whose id is in voice_, with -1 for none. Play
 * stops the old voice before it starts another, and disabling or destroying the source stops its
 * sound.
 */
#include "platform/audio/audio.h"

#include <set>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/outside_text.h"

namespace hy {

void Audio::CheckClip(std::string_view name, const std::string& where) {
    if (name.empty() || audio::FindClip(name)) return;
    static std::set<std::string, std::less<>> reported;
    // The set lasts for the whole run and is shared by all callers, so only the first place that
    // names a missing sound is logged.
    if (!reported.emplace(name).second) return;
    Log::Warn(where + ": unknown sound " + QuoteForMessage(name) +
              " (engine, hit, explosion, click, music); it plays silently");
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Describe(Fields& f) {
    f.Field("clip", clip);
    f.Field("volume", volume);
    f.Field("loop", loop);
    f.Field("playOnEnable", playOnEnable);
    f.Field("pitch", pitch);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    Stop();
    if (clip.Empty()) return;
    // The cached pointer is looked up again when the name has changed since.
    if (!clip.clip || clip.clip->name != clip.name) clip.clip = audio::FindClip(clip.name);
    if (!clip.clip) {
        Audio::CheckClip(clip.name, "AudioSource on object " + QuoteForMessage(gameObject()->name()));
        return;
    }
    voice_ = audio::Play(clip.clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    // voice_ may name a sound that has already ended; the engine ignores ids whose slot was
    // reused.
    if (voice_ >= 0) audio::Stop(voice_);
    voice_ = -1;
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && audio::IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_ >= 0) audio::SetVolume(voice_, v);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    if (voice_ >= 0) audio::SetPitch(voice_, p);
}

void Audio::SetPaused(bool paused) { audio::SetPaused(paused); }
bool Audio::Paused() { return audio::Paused(); }

}  // namespace hy

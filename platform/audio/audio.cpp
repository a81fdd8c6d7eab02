#include "platform/audio/audio.h"

#include <set>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"

namespace hy {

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
    if (!clip.clip || clip.clip->name != clip.name) clip.clip = audio::FindClip(clip.name);
    if (!clip.clip) {
        static std::set<std::string> reported;
        if (reported.insert(clip.name).second)
            Log::Warn("unknown sound clip '" + clip.name + "' (engine, hit, explosion, click, music)");
        return;
    }
    voice_ = audio::Play(clip.clip, volume, pitch, loop);
}

void AudioSource::Stop() {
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

// The sound engine behind AudioSource: synthesized clips, voices and the SDL device.
// Without a device (headless, or no sound hardware) voices still start and end on the
// game clock, so IsPlaying behaves the same; nothing is heard.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hy {

/// A synthesized mono clip. The table of clips exists from the start; the samples are
/// made when a sound device opens.
struct AudioClip {
    std::string name;
    float duration = 0.0f;  // seconds
    bool loopable = false;  // made to loop without a seam
    std::vector<float> samples;
};

namespace audio {

constexpr int kSampleRate = 44100;

/// Opens the default sound device (SDL audio; SDL_AUDIODRIVER picks the driver) and
/// synthesizes the clips. False when there is none: the game then runs silent, and
/// the log says so once.
bool OpenDevice();
void CloseDevice();
bool HasDevice();

/// The clip of that name ("engine", "hit", "explosion", "click", "music"), or nullptr.
const AudioClip* FindClip(std::string_view name);
/// Fills a clip's samples (used by OpenDevice; tests call it directly).
void Synthesize(AudioClip& clip);

/// Starts a voice; returns its id (>= 0) or -1 when no voice is free.
int Play(const AudioClip* clip, float volume, float pitch, bool loop);
void Stop(int voice);
bool IsPlaying(int voice);
void SetVolume(int voice, float volume);
void SetPitch(int voice, float pitch);

void SetPaused(bool paused);
bool Paused();

}  // namespace audio
}  // namespace hy

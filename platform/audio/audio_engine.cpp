/*
 * Mixes up to 32 voices into one stereo SDL stream, or times them on the game clock when no device
 * is open, so callers see sounds end either way. Play claims a free slot in the shared Engine and
 * returns an id, which the later calls turn back into a voice through Lookup. SDL runs Mix on its
 * own thread, so code that touches voices while the device is open holds Lock. Clip samples are
 * filled before the device starts running, which is why Mix can read them without further care.
 */
#include "platform/audio/audio_engine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace hy::audio {
namespace {

// Must not exceed 64, because a voice id has only six bits for the slot.
constexpr int kVoices = 32;
constexpr float kMasterGain = 0.7f;

struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0.0;  // samples into the clip
    double startTime = 0.0; // game time at Play (silent runs)
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool active = false;
    uint32_t generation = 0;
};

struct Engine {
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    bool paused = false;
    bool reportedSilent = false;
    std::array<Voice, kVoices> voices{};
    // Must not grow or shrink after construction: voices and callers of FindClip hold pointers to
    // its elements.
    std::vector<AudioClip> clips;

    Engine() {
        // Durations are fixed here so silent runs time their sounds like audible ones.
        clips = {{"engine", 1.0f, true, {}},
                 {"hit", 0.35f, false, {}},
                 {"explosion", 1.8f, false, {}},
                 {"click", 0.08f, false, {}},
                 {"music", 19.2f, true, {}}};
    }
    ~Engine() {
        // Closing the device first ends the callback before the voices and clips it reads are
        // destroyed.
        if (device) SDL_CloseAudioDevice(device);
        if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

Engine& E() {
    static Engine engine;
    return engine;
}

// Voice ids: slot in the low bits, generation above, so a stale id finds nothing.
int IdOf(int slot, uint32_t generation) { return static_cast<int>(((generation & 0xFFFFFFu) << 6) | static_cast<uint32_t>(slot)); }

// Slot 3 at generation 2 has id 131 (2 * 64 + 3); here 131 & 63 gives 3 and 131 >> 6 gives 2. Once
// the slot is reused its generation is 3 and the old id gives null. A finished voice is still
// found until then, so callers that care must test active.
Voice* Lookup(int id) {
    if (id < 0) return nullptr;
    Voice& v = E().voices[static_cast<size_t>(id & 63) % kVoices];
    return (v.generation & 0xFFFFFFu) == (static_cast<uint32_t>(id) >> 6) ? &v : nullptr;
}

// Holds off the callback for the life of the object. Without a device it does nothing, so the
// device must not be opened or closed while one exists.
struct Lock {
    Lock() {
        if (E().device) SDL_LockAudioDevice(E().device);
    }
    ~Lock() {
        if (E().device) SDL_UnlockAudioDevice(E().device);
    }
};

void Mix(void*, Uint8* stream, int bytes) {
    float* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : E().voices) {
        if (!v.active || !v.clip || v.clip->samples.empty()) continue;
        const std::vector<float>& s = v.clip->samples;
        const double len = static_cast<double>(s.size());
        for (int i = 0; i < frames; ++i) {
            // Tested before the read, since the last step may have passed the end. For a loop fmod
            // keeps the overshoot: with 100 samples, position 100.5 goes on at 0.5, so the rhythm
            // does not drift.
            if (v.position >= len) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = std::fmod(v.position, len);
            }
            const size_t i0 = static_cast<size_t>(v.position);
            // Position 2.25 takes sample 2 plus a quarter of the way to sample 3. At the last
            // sample a loop blends into the first, while a one-shot holds its value rather than
            // read past the end.
            const size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
            const float t = static_cast<float>(v.position - static_cast<double>(i0));
            const float sample = (s[i0] + (s[i1] - s[i0]) * t) * v.volume;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.position += v.pitch;
        }
    }
    // Voices add up without limit, so tanh bends the sum back into -1 to 1 instead of clipping it
    // hard: a sum of 1.0 becomes tanh(0.7), about 0.60.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i] * kMasterGain);
}

void ReportSilentOnce(const std::string& why) {
    // One flag serves all reasons, so only the first is logged.
    if (E().reportedSilent) return;
    E().reportedSilent = true;
    Log::Info("audio: " + why + "; the game runs silent");
}

// Whether a sound server or card could be there. Asking SDL on a machine with neither
// only fills the terminal with the sound library's complaints.
bool SoundMayExist() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // A driver set by hand counts as a yes, leaving SDL to decide whether it works.
    if (driver && *driver) return true;
    if (const char* p = std::getenv("PULSE_SERVER"); p && *p) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(run) / socket, ec)) return true;
    }
    // With ec passed, a missing /dev/snd gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}

}  // namespace

bool OpenDevice() {
    Engine& e = E();
    if (e.device) return true;
    if (!SoundMayExist()) {
        ReportSilentOnce("no sound device (no sound server and no sound card found)");
        return false;
    }
    // If audio was already initialised elsewhere, subsystemStarted stays false and closing here
    // does not shut it down.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilentOnce(std::string("no sound device (") + SDL_GetError() + ")");
            return false;
        }
        e.subsystemStarted = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Mix;
    // No allowed changes: SDL converts to whatever the device really takes.
    e.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!e.device) {
        ReportSilentOnce(std::string("no sound device (") + SDL_GetError() + ")");
        if (e.subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        e.subsystemStarted = false;
        return false;
    }
    // SDL opens devices paused, so Mix does not run until the unpause below; filling samples after
    // that would race with it. A reopened device finds them already made.
    for (AudioClip& c : e.clips)
        if (c.samples.empty()) Synthesize(c);
    Log::Info(std::string("audio: playing through ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    // Applies a pause that was requested before the device existed.
    SDL_PauseAudioDevice(e.device, e.paused ? 1 : 0);
    return true;
}

void CloseDevice() {
    Engine& e = E();
    if (e.device) SDL_CloseAudioDevice(e.device);
    e.device = 0;
    if (e.subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    e.subsystemStarted = false;
    // No Lock is needed, as the callback ended with the device. Old ids still resolve but report
    // not playing.
    for (Voice& v : e.voices) v.active = false;
}

bool HasDevice() { return E().device != 0; }

const AudioClip* FindClip(std::string_view name) {
    for (const AudioClip& c : E().clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Returns -1 for a null clip or when all 32 slots are busy; a running sound is never cut off to
// make room.
int Play(const AudioClip* clip, float volume, float pitch, bool loop) {
    if (!clip) return -1;
    Engine& e = E();
    if (!e.device) ReportSilentOnce("no sound device in this run");
    Lock lock;
    if (!e.device) {
        // Silent voices end on the game clock; free the finished ones.
        for (Voice& v : e.voices)
            if (v.active && !v.loop && (Time::time - v.startTime) * v.pitch >= v.clip->duration) v.active = false;
    }
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = e.voices[static_cast<size_t>(i)];
        if (v.active) continue;
        v.clip = clip;
        v.position = 0.0;
        v.startTime = Time::time;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        // The lower bound keeps the position moving, so a one-shot reaches its end even when asked
        // for pitch 0.
        v.pitch = std::clamp(pitch, 0.05f, 8.0f);
        v.loop = loop;
        v.active = true;
        // Makes ids from the slot's earlier use stale.
        ++v.generation;
        return IdOf(i, v.generation);
    }
    return -1;
}

void Stop(int voice) {
    Lock lock;
    if (Voice* v = Lookup(voice)) v->active = false;
}

bool IsPlaying(int voice) {
    Lock lock;
    Voice* v = Lookup(voice);
    if (!v || !v->active) return false;
    // With a device, Mix clears active at the end of a one-shot; a loop runs until stopped.
    if (E().device || v->loop) return true;
    // Silent: the voice ends when its clip would have, on the game clock.
    const bool playing = (Time::time - v->startTime) * v->pitch < v->clip->duration;
    if (!playing) v->active = false;
    return playing;
}

void SetVolume(int voice, float volume) {
    Lock lock;
    if (Voice* v = Lookup(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SetPitch(int voice, float pitch) {
    Lock lock;
    if (Voice* v = Lookup(voice)) v->pitch = std::clamp(pitch, 0.05f, 8.0f);
}

void SetPaused(bool paused) {
    Engine& e = E();
    // Remembered even without a device, for OpenDevice to apply.
    e.paused = paused;
    if (e.device) SDL_PauseAudioDevice(e.device, paused ? 1 : 0);
}

bool Paused() { return E().paused; }

}  // namespace hy::audio

// Sound: audio sources playing synthesized clips, and the music loop.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace hy {

/// Plays a clip ("clip": a name such as "engine", "hit", "explosion", "click", "music").
/// Scene fields: "clip", "volume" (0..1), "loop", "playOnEnable", "pitch" (playback
/// speed, 1 = as made). Without a sound device sources play silently: IsPlaying still
/// turns false when the clip would have ended (on the game clock).
class AudioSource : public Component {
    HY_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    AudioRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    float pitch = 1.0f;
    /// Starts the clip from its beginning (stopping this source's sound first).
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Changes the volume or pitch, also of the sound playing now.
    void SetVolume(float v);
    void SetPitch(float p);

private:
    int voice_ = -1;
};

struct Audio {
    /// Pauses or resumes every sound (the pause dialog); sounds started while paused
    /// wait for the resume.
    static void SetPaused(bool paused);
    static bool Paused();
    /// Warns once per name, with `where`, of a sound that does not exist; such a
    /// source plays silently.
    static void CheckClip(std::string_view name, const std::string& where);
};

}  // namespace hy

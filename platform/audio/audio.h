// Sound: audio sources playing synthesized clips, and the music loop.
#pragma once
#include <string>

#include "platform/core/object.h"

namespace hy {

/// Plays a clip ("clip": a name such as "engine", "hit", "explosion", "click", "music").
/// Scene fields: "clip", "volume" (0..1), "loop", "playOnEnable".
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
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    int voice_ = -1;
};

struct Audio {
    /// Pauses or resumes every sound (the pause dialog).
    static void SetPaused(bool paused);
    static bool Paused();
};

}  // namespace hy

// The background music: one looping "music" source that lives across scene loads and
// follows the "MusicOn" switch.
#pragma once
#include "platform/core/object.h"

namespace hy {
class AudioSource;
}

namespace game {

/// On a root object with an AudioSource (clip "music"). The first one becomes the
/// instance and is kept across scene loads; a later copy destroys itself, so the loop
/// plays on without a restart when the menus change.
class BackgroundMusic : public hy::Behaviour {
    HY_COMPONENT(BackgroundMusic)
public:
    static inline hy::Ref<BackgroundMusic> Instance;

    void OnCreate() override;

    /// Plays (from where it is) or stops the loop; nothing without an instance.
    static void SetOn(bool on);
    /// The music is switched on (the loop plays where there is a sound device).
    static bool IsOn();
    /// Stored "MusicOn" (default 1): non-zero means music on.
    static bool StoredMusicOn();

private:
    hy::AudioSource* Source() const;
    bool on_ = false;
};

}  // namespace game

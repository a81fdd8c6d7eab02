// The rotor animation of the drone: a few pictures of a spinning rotor shown in turn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class SpriteRenderer;
}

namespace game {

/// Steps through propelSprites back and forth, one picture switched on at a time:
/// 0, 1, ..., last, last, ..., 1, 0, 1, ... (the last picture twice in a row, the first
/// once). A picture stays at least timeSpriteVisible seconds of game time.
class PropelScript : public hy::Behaviour {
    HY_COMPONENT(PropelScript)
public:
    /// The pictures, in order (scene data).
    std::vector<hy::Ref<hy::SpriteRenderer>> propelSprites;
    /// Seconds each picture stays; 0 from the first frame (a new picture every frame).
    float timeSpriteVisible = 0.0f;
    /// Game time the current picture was switched on, seconds.
    float timeStartTimeSpriteVisible = 0.0f;
    /// Index of the shown picture.
    int32_t counter = 0;
    /// Direction of stepping, +1 or -1.
    int32_t switcher = 1;

    void Describe(hy::Fields& f) override;
    /// Picture 0 on, counting from now.
    void OnStart() override;
    void OnFrame() override;

private:
    void Show(int32_t index, bool on);
};

}  // namespace game

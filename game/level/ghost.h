// The ghost of the best run: a see-through copy of the vehicles of the level's best run,
// moving beside the player's own. Its poses were kept with the run (every frame, every
// drawn part of every vehicle), so it costs no physics: it never collides with anything.
#pragma once
#include <string>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Scene;
}

namespace game {

/// The drawn parts of a level's vehicles, in a fixed order (the vehicles of the level
/// controller, each with its descendants that draw a sprite). The same level gives the
/// same order, so a kept pose list fits the parts of a later run.
std::vector<hy::GameObject*> GhostParts(hy::Scene& scene);

/// Kept poses: one row a frame of the run (with its game time since the level began),
/// one pose a part.
struct GhostTrack {
    struct Pose {
        float x = 0, y = 0, degrees = 0;
        bool shown = false;
    };
    size_t parts = 0;
    std::vector<std::vector<Pose>> frames;
    /// Game seconds since the level began, one a row, never going down.
    std::vector<float> times;

    /// Appends this frame's poses of `parts`, `seconds` into the level.
    void Add(const std::vector<hy::Ref<hy::GameObject>>& partObjects, float seconds);
    std::string ToText() const;
    /// False with `error` for a file that is not a whole ghost track.
    static bool Parse(const std::string& text, GhostTrack& out, std::string& error);
};

/// One per level scene, on the object "Ghost": while a level with a best run is played
/// (not watched), draws the best run's vehicles as translucent copies from its poses,
/// on the level's game time (so it waits while the game is paused).
class GhostScript : public hy::Behaviour {
    HY_COMPONENT(GhostScript)
public:
    /// Tint of the copies (alpha: how see-through).
    hy::Color Tint{0.85f, 0.95f, 1.0f, 0.35f};

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    /// The copies, in part order (empty without a ghost).
    const std::vector<hy::GameObject*>& copies() const { return copies_; }

private:
    GhostTrack track_;
    std::vector<hy::GameObject*> copies_;
    size_t row_ = 0;
    double start_ = 0.0;
};

}  // namespace game

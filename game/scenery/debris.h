// Debris: the pieces an exploded crate or a broken concrete block leaves. They are
// small bodies of their own, thrown out from where the thing broke, that fall and settle
// on the ground. They are on the physics layer "Debris", which meets only the layer
// "Ground", so they never push a vehicle, an item or a block of a wall, nor touch a load
// area or a goal.
#pragma once
#include <string>

#include "platform/core/object.h"

namespace game {

/// Throws `pieces` copies of the prefab `prefab` from `centre` (world, metres): out and
/// up in an even fan, at up to `speed` m/s, each spinning. The same call always throws
/// the same way, so a replay plays the same. An empty prefab name or no running scene
/// throws nothing; a prefab that does not load is logged once and throws nothing.
void ScatterDebris(const std::string& prefab, hy::Vec2 centre, int pieces, float speed);

/// On a piece of debris: it lies where it settles. A piece that falls past the world
/// (KillDepth metres below where it was thrown, off the end of the ground or into a
/// pit) is removed.
class DebrisScript final : public hy::Behaviour {
    HY_COMPONENT(DebrisScript)
public:
    static constexpr float kKillDepth = 40.0f;
    void OnStart() override;
    void OnFrame() override;

private:
    float thrownAtY_ = 0.0f;
};

}  // namespace game

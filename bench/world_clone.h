// A copy of a Box2D world with nothing of ours attached: the same bodies, fixtures,
// mass data and joints, no listeners and no user data. The benchmarks step it beside
// the game's world to tell what our layer adds to Box2D's own cost.
#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <string>

namespace hy::bench {

struct CloneCount {
    int bodies = 0;
    int fixtures = 0;
    int joints = 0;
    /// Joints of kinds the copy does not know (pulley, gear, mouse...), left out.
    int skippedJoints = 0;
};

/// Copies `src` into a new world (gravity, solver flags, bodies in list order, then
/// joints). The source is not changed.
std::unique_ptr<b2World> CloneWorld(b2World& src, CloneCount& count);

/// Keeps every body of the world awake for good (no sleeping), or lets them sleep again.
void SetSleeping(b2World& world, bool allowed);

/// Number of awake bodies that move (not static).
int AwakeBodies(b2World& world);

}  // namespace hy::bench

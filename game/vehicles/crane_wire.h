// The hoist wire of the crane and the drone: a rope (hy::DistanceJoint) whose length is
// wound up and down a fixed amount per physics step, drawn as a two-point line.
#pragma once

namespace hy {
class DistanceJoint;
class GameObject;
class LineStrip;
}  // namespace hy

namespace game {

/// Winding up stops once the wire is this short (metres).
inline constexpr float kShortestWire = 0.5f;

/// One winding step of `wire`, lengths in metres, `step` per physics step (not scaled by
/// the step time): `up` shortens it by `step` while it is longer than kShortestWire;
/// then `down` lengthens it by `step` while `blocked` is false and it is shorter than
/// `longest`. Each check reads the length again, so both held within the bounds leave
/// it unchanged, and a bound is passed by at most one step. A null wire does nothing.
void WindWire(hy::DistanceJoint* wire, bool up, bool down, bool blocked, float step, float longest);

/// Puts the two points of `line` on the world positions of `start` and `end` (depth 0).
/// Missing pieces leave the line as it is.
void DrawWire(hy::LineStrip* line, const hy::GameObject* start, const hy::GameObject* end);

}  // namespace game

/*
 * Winds a wire joint and draws it as a line, keeping no state between calls: the length lives in
 * the joint.
 */
#include "game/vehicles/crane_wire.h"

#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {

void WindWire(hy::DistanceJoint* wire, bool up, bool down, bool blocked, float step, float longest) {
    if (!wire) return;
    if (up && wire->distance > kShortestWire) wire->SetDistance(wire->distance - step);
    // With longest 4 and step 0.025, a wire at 3.99 goes to 4.015 and then stays there.
    if (down && !blocked && wire->distance < longest) wire->SetDistance(wire->distance + step);
}

void DrawWire(hy::LineStrip* line, const hy::GameObject* start, const hy::GameObject* end) {
    if (!line || !start || !end) return;
    line->SetPosition(0, start->transform().Position().xy());
    line->SetPosition(1, end->transform().Position().xy());
}

}  // namespace game

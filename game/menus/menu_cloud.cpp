/*
 * Drifts the cloud along x each frame; wrapping puts it exactly on MinX, dropping the overshoot,
 * and keeps y and z.
 */
#include "game/menus/menu_cloud.h"

#include "platform/core/time.h"

namespace game {

void MenuCloud::Describe(hy::Fields& f) {
    f.Field("Speed", Speed);
    f.Field("MinX", MinX);
    f.Field("MaxX", MaxX);
}

void MenuCloud::OnFrame() {
    hy::Vec3 p = transform().LocalPosition();
    p.x += Speed * hy::Time::deltaTime;
    if (p.x > MaxX) p.x = MinX;
    transform().SetLocalPosition(p);
}

}  // namespace game

// The level overview: the whole level in one picture, without the HUD, with what a level
// designer needs to see marked over it: load areas, outlines, goal areas, failure
// detectors and the crane camera floor. For --overview screenshots, contact sheets and
// the level menu's thumbnails.
#pragma once

#include "platform/core/object.h"
#include "platform/render/draw_list.h"

namespace hy {
class Scene;
}

namespace game {

/// Points the scene's camera at the whole level for a picture of `aspect` (width /
/// height) and stops the camera's behaviours from moving it.
void FrameWholeLevel(hy::Scene& scene, float aspect);

/// The markings of the scene's areas as they stand now, in world units.
hy::gfx::Overlay OverviewMarkings(hy::Scene& scene);

/// Keeps the scene framed and marked every frame (it adds one object; the overlay is
/// cleared when that object goes, with its scene).
void AttachOverview(hy::Scene& scene);

/// The behaviour AttachOverview adds: frames and marks after every frame's movement.
class OverviewScript : public hy::Behaviour {
    HY_COMPONENT(OverviewScript)
public:
    /// Picture width / height.
    float aspect = 16.0f / 9.0f;
    void OnLateFrame() override;
    void OnDisable() override;
};

}  // namespace game

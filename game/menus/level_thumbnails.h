// Pictures of the levels for the levels menu: each level scene as it stands at its start,
// framed around its vehicles, items, outlines and goal, without the HUD. Drawn on the CPU
// into a vector sprite (no window needed), once per level and run.
#pragma once
#include <string>

namespace hy {
struct Sprite;
}

namespace game {

/// The picture of level scene `scene` (16:9), or nullptr when the scene does not load or
/// holds nothing to frame (the menu then keeps its own icon; a message is logged once).
const hy::Sprite* LevelThumbnail(const std::string& scene);

/// The world box a picture frames: centre and half sizes, world units.
struct ThumbnailFrame {
    float x = 0, y = 0, halfWidth = 0, halfHeight = 0;
};
/// The box around what matters in `scene` (vehicles, items, outlines, goal) with a
/// margin, widened to 16:9; false when the scene does not load or holds none of them.
bool LevelThumbnailFrame(const std::string& scene, ThumbnailFrame& out);

}  // namespace game

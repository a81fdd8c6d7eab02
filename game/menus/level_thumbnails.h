// Pictures of the levels for the levels menu: each level scene as it stands at its start,
// framed whole as the level overview frames it, without the HUD and without the overview's
// markings. Drawn on the CPU into a vector sprite (no window needed), once per level and run.
#pragma once
#include <string>

namespace hy {
struct Sprite;
}

namespace game {

/// The picture of level scene `scene` (16:9), or nullptr when the scene does not load or
/// has no ground to frame (the menu then keeps its own icon; a message is logged once).
const hy::Sprite* LevelThumbnail(const std::string& scene);

}  // namespace game

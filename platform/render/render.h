// World rendering components: camera, sprites, line strips, terrain fill.
// Draw order: render queue group, then sorting order, then scene order.
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace hy {

class ChainCollider;  // platform/physics/physics.h

/// Orthographic camera: "orthographicSize" is half the visible height in world units.
/// The background is a sky gradient from "skyTopColor" at the top of the screen to
/// "backgroundColor" at the bottom ("gradient": false for a flat backgroundColor).
class Camera : public Component {
    HY_COMPONENT(Camera)
public:
    void Describe(Fields& f) override;
    float orthographicSize = 5.0f;
    Color backgroundColor{0.72f, 0.87f, 0.96f, 1.0f};
    Color skyTopColor{0.33f, 0.60f, 0.88f, 1.0f};
    bool gradient = true;
    /// Pixels per world unit on a screen `h` pixels high.
    float PixelsPerUnit(int h) const;
    /// The camera that draws the world (the first enabled one in the scene).
    static Camera* Main();
    /// Maps between world and screen pixels for a window of w x h pixels.
    Vec2 WorldToScreen(Vec2 world, int w, int h) const;
    Vec2 ScreenToWorld(Vec2 screen, int w, int h) const;
};

/// Draws a vector sprite from data/sprites. Scene fields: "sprite", "color" (tint,
/// multiplied), "flipX", "flipY", "sortingOrder", "renderQueue" (group; lower first),
/// "size" (world units the sprite's box is drawn at; 0,0: the sprite's own size).
/// The sprite's origin (0, 0) sits at the object's position, turned and scaled with it;
/// sprites resolve by name on first draw (an unknown name draws nothing).
class SpriteRenderer : public Component {
    HY_COMPONENT(SpriteRenderer)
public:
    void Describe(Fields& f) override;
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    int renderQueue = 3000;
    Vec2 size{0.0f, 0.0f};
    void SetSprite(const SpriteRef& s);
};

/// A polyline in world space (crane and drone wires). "points" in world units when
/// "useWorldSpace", else local; "width" in world units.
class LineStrip : public Component {
    HY_COMPONENT(LineStrip)
public:
    void Describe(Fields& f) override;
    std::vector<Vec2> points;
    float width = 0.05f;
    Color color{0.15f, 0.15f, 0.15f, 1.0f};
    bool useWorldSpace = true;
    int sortingOrder = 0;
    int renderQueue = 3000;
    void SetPosition(size_t index, Vec2 p);
};

/// Fills the ground under a ChainCollider: "fill" colour for the earth, "top" for a band
/// along the surface of "topWidth" world units, down to "bottom" (y).
///
/// The points are the collider's own, so the ground's shape is written once: "chain"
/// names the ChainCollider (none: the one on this object), "first" and "last" pick a
/// run of its points (indices, inclusive; -1: to the end), so one collider can be drawn
/// in parts of different looks; "closed" fills that run as a shape (a slab or a shelf)
/// instead of earth down to "bottom" (a loop chain is always drawn closed).
class Terrain : public Component {
    HY_COMPONENT(Terrain)
public:
    void Describe(Fields& f) override;
    Ref<ChainCollider> chain;
    int32_t first = 0;
    int32_t last = -1;
    bool closed = false;
    /// The world points this look draws (empty when it has no chain of two points).
    std::vector<Vec2> WorldPoints() const;
    Color fill{0.48f, 0.35f, 0.21f, 1.0f};
    Color top{0.36f, 0.61f, 0.23f, 1.0f};
    float topWidth = 0.35f;
    float bottom = -30.0f;
    int sortingOrder = 0;
    int renderQueue = 3000;
};

}  // namespace hy

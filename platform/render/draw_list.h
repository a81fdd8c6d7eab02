// One frame as screen-space triangles and text lines, built from a scene without
// touching SDL video: the SDL back end draws it; tests can inspect it headless.
//
// Order: the sky, the world (renderQueue, then sortingOrder, then scene order), then
// the canvases (sortingOrder; each canvas depth first, parents under children).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/geometry.h"

namespace hy {
class Scene;
class Component;
class Camera;
}  // namespace hy

namespace hy::gfx {

struct ScreenVertex {
    float x, y;  // pixels, origin top-left, y down
    uint8_t r, g, b, a;
};

/// One line of text, placed: its top-left corner in pixels.
struct TextLine {
    std::string text;
    int px = 16;  // font size in pixels
    bool bold = false;
    Color color{1, 1, 1, 1};
    float x = 0, y = 0;
    bool shadow = false;
};

struct DrawCommand {
    enum class Kind { Triangles, Text, Cached };
    Kind kind = Kind::Triangles;
    uint32_t firstIndex = 0;  // Cached: the index into DrawList::cached
    uint32_t indexCount = 0;
    /// Triangles that cover what is under them (every vertex fully opaque): a back end
    /// may draw them without blending.
    bool opaque = false;
    TextLine text;
};

/// A 2D affine map: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

/// A drawing that a back end may keep as a texture and draw as one quad: `mesh` (in its
/// own units) mapped to pixels by `xf`. The texture holds the mesh at `scale` pixels per
/// unit with a `fringePx` fringe; one key always stands for one mesh at one scale.
struct CachedMesh {
    uint64_t key = 0;
    const Mesh* mesh = nullptr;  // sprites' meshes live for the program; shapes' in the list
    float scale = 1.0f;
    float fringePx = 1.0f;
    Affine xf;
    Color tint{1, 1, 1, 1};
};

class DrawList {
public:
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;
    std::vector<CachedMesh> cached;

    /// Sprites and the UI's rounded boxes are recorded as cached meshes (a back end
    /// that draws textures sets this); otherwise everything is triangles.
    bool cacheShapes = false;
    /// The first command of the canvases (the HUD and the menus); the world's and the
    /// sky's come before it. commands.size() when nothing is drawn over the world.
    size_t uiFirstCommand = 0;

    void Clear();
    /// Appends a cached mesh (with cacheShapes), else its triangles.
    void AddCached(uint64_t key, const Mesh& mesh, float scale, const Affine& xf, Color tint, float fringePx = 1.0f);
    /// A rounded box's mesh, in pixels around (0, 0), kept across frames by its key.
    const Mesh& ShapeMesh(uint64_t key, const std::function<void(Mesh&)>& build);
    /// Appends `mesh` mapped to pixels by `xf`, colours multiplied by `tint`; fringe
    /// vertices move out by `fringePx` pixels.
    void AddMesh(const Mesh& mesh, const Affine& xf, Color tint, float fringePx = 1.0f);
    void AddText(TextLine line);

private:
    std::unordered_map<uint64_t, Mesh> shapes_;
};

/// The part of a w x h picture that the triangles `tris` touch (their points less (ox, oy)),
/// as triangles over `points`: a band of `tile`-sized tiles a row, from the first touched
/// to the last; neighbouring bands share the points of their common edge, so that the
/// triangles meet without cracks. Empty when the bands would cover nine tenths or more.
void ContentBands(const DrawList& tris, float ox, float oy, int w, int h, int tile, std::vector<Vec2>& points,
                  std::vector<int>& indices);

/// Keys for cached meshes: a sprite's mesh at a scale, a shape from its parameters.
uint64_t CacheKey(const void* p, uint32_t a, uint32_t b);
uint64_t CacheKey(std::initializer_list<float> values);

/// A marking drawn over the world, in world units (a level overview's areas and lines).
struct OverlayShape {
    /// A closed shape, or with `closed` false a line through the points.
    std::vector<Vec2> points;
    bool closed = true;
    Color fill{0, 0, 0, 0};
    Color line{1, 1, 1, 1};
    /// Pixels.
    float lineWidth = 2.0f;
    /// Written at the shape's top left corner; empty for none.
    std::string label;
};

/// What every following frame draws besides the scene: markings over the world, and with
/// `hideUi` no canvases (a clean view of the level for overviews and thumbnails).
struct Overlay {
    bool hideUi = false;
    std::vector<OverlayShape> shapes;
    /// Written large at the top left of the picture; empty for none.
    std::string title;
};
void SetOverlay(Overlay overlay);
const Overlay& CurrentOverlay();

/// Builds the frame for a screen of w x h pixels.
void BuildFrame(Scene& scene, int w, int h, DrawList& out);

/// The world's drawing components (SpriteRenderer, LineStrip, Terrain) that would
/// draw now, in draw order.
std::vector<Component*> WorldDrawOrder(Scene& scene);

/// The camera that draws the scene's world: the first enabled one on an active
/// object, in scene order; nullptr if none.
Camera* MainCamera(Scene& scene);

}  // namespace hy::gfx

/*
 * Turns a scene into a flat list of draw commands in pixels, y down: triangles, references to
 * cached meshes and lines of text. BuildFrame clears the list, lays down the sky, then the world's
 * components in sorted order, the overlay and last the UI, so the order of commands is the order
 * from back to front. The helpers build meshes and hand them to AddMesh, which transforms and
 * tints vertices at once, or to AddCached, which stores a key, a mesh pointer and a transform when
 * cacheShapes is on. ContentBands stands apart: it finds the tiles of an image that its triangles
 * touch.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace hy::gfx {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Darkens without touching alpha, so shaded solid ground stays opaque for AddMesh.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Alpha is mixed too, and t is not clamped: callers keep it within 0 to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Mixes the bits so that neighbouring inputs give unrelated results. It has no state: the same
// input gives the same pebble in each frame.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Uses the low 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFF) / 16777216.0f; }

// Sprites kept as textures are drawn at a scale from a ladder of steps of sqrt(2), never
// smaller than the scale on screen, so a texture is at most 1.41 times too fine.
float ScaleBucket(float pixelsPerUnit, uint32_t& index) {
    // Two steps per doubling. At 50 pixels per unit, 2 * log2(50) is 11.29, k is 12 and the scale
    // returned is 2^6 = 64. The floor of 1e-3 keeps the logarithm finite at scale zero.
    const float k = std::ceil(2.0f * std::log2(std::max(pixelsPerUnit, 1e-3f)));
    // The offset keeps the index positive for scales below 1: the smallest k is -19, which gives
    // 1005.
    index = static_cast<uint32_t>(static_cast<int32_t>(k) + 1024);
    return std::exp2(k * 0.5f);
}

// Without caching the mesh is made for the exact scale. With caching it is made for the bucket's
// scale, so a sprite that zooms slightly keeps its key and its texture. The tint travels with the
// command and is not part of the key, so one texture serves all colours.
void AddSpriteMesh(DrawList& out, const Sprite& sprite, float pixelsPerUnit, const Affine& xf, Color tint,
                   float fringePx) {
    if (!out.cacheShapes) {
        out.AddMesh(sprite.MeshFor(pixelsPerUnit), xf, tint, fringePx);
        return;
    }
    uint32_t index = 0;
    const float bucket = ScaleBucket(pixelsPerUnit, index);
    // The fringe width goes into the key in sixteenths of a pixel, so 1.0 becomes 16. A sprite and
    // its softer shadow therefore get separate entries.
    const uint32_t fringe = static_cast<uint32_t>(std::lround(fringePx * 16.0f));
    out.AddCached(CacheKey(&sprite, index, fringe), sprite.MeshFor(bucket), bucket, xf, tint, fringePx);
}

// The camera's mapping for one frame, worked out once and shared by the world drawing functions.
struct View {
    int w = 0, h = 0;
    float ppu = 1.0f;
    Vec2 eye{};
    Affine world;  // world units to pixels
    // DrawSprite and DrawTerrain skip what lies outside this box; it must match the mapping in
    // world.
    Vec2 min{}, max{};  // visible world box
};

View MakeView(const Camera& cam, int w, int h) {
    View v;
    v.w = w;
    v.h = h;
    v.ppu = cam.PixelsPerUnit(h);
    v.eye = cam.transform().Position().xy();
    // Scales about the eye, flips y and puts the eye at the middle of the window. With a 1280x720
    // window, 72 pixels per unit and the eye at the origin, world (1, 1) lands on pixel (712,
    // 288).
    v.world = {v.ppu, 0.0f, 0.0f, -v.ppu, static_cast<float>(w) * 0.5f - v.eye.x * v.ppu,
               static_cast<float>(h) * 0.5f + v.eye.y * v.ppu};
    const Vec2 half{static_cast<float>(w) * 0.5f / v.ppu, static_cast<float>(h) * 0.5f / v.ppu};
    v.min = v.eye - half;
    v.max = v.eye + half;
    return v;
}

// Without a camera the sky takes the colours a new camera would have.
constexpr Color kDefaultSkyTop{0.33f, 0.60f, 0.88f, 1.0f};
constexpr Color kDefaultHorizon{0.72f, 0.87f, 0.96f, 1.0f};

void Sky(DrawList& out, const Camera* cam, int w, int h) {
    const Color bottom = cam ? cam->backgroundColor : kDefaultHorizon;
    // With the gradient off, top and bottom are the same colour, so the three rows below give a
    // flat sky.
    const Color top = cam ? (cam->gradient ? cam->skyTopColor : cam->backgroundColor) : kDefaultSkyTop;
    Mesh m;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Three rows: the lower part of the sky stays light near the horizon.
    const uint32_t a = m.Add({0, 0}, top), b = m.Add({fw, 0}, top);
    // The middle row sits at 62 percent of the height and is already 80 percent of the way to the
    // bottom colour.
    const uint32_t c0 = m.Add({0, fh * 0.62f}, Mix(top, bottom, 0.8f)), d0 = m.Add({fw, fh * 0.62f}, Mix(top, bottom, 0.8f));
    const uint32_t e = m.Add({0, fh}, bottom), f = m.Add({fw, fh}, bottom);
    m.Tri(a, b, d0);
    m.Tri(a, d0, c0);
    m.Tri(c0, d0, f);
    m.Tri(c0, f, e);
    // The corners are already in pixels, so the transform is the identity, and no soft fringe is
    // needed at the window's edge.
    out.AddMesh(m, {}, {1, 1, 1, 1}, 0.0f);
}

// Maps the sprite's own units to pixels in one matrix: size fit and flip, then rotation, then the
// view. The sprite's origin, not its centre, lands on the object's position.
void DrawSprite(DrawList& out, const View& v, SpriteRenderer& sr) {
    if (!SpriteLibrary::Resolve(sr.sprite)) return;
    const Sprite& sprite = *sr.sprite.sprite;
    const Transform& t = sr.transform();
    const Vec2 pos = t.Position().xy();
    const float rot = t.Rotation();
    const Vec2 scale = t.LossyScale();
    const Vec2 size = sprite.Size(), center = sprite.Center();
    Vec2 fit{1.0f, 1.0f};
    if (sr.size.x > 0.0f || sr.size.y > 0.0f) {
        // An axis without a wanted size takes the other axis's ratio, which keeps the proportions.
        // A 2x1 sprite with size (4, 0) gets a fit of (2, 2) and is drawn 4x2. With neither set,
        // the fit stays 1.
        fit = {sr.size.x > 0.0f ? sr.size.x / size.x : sr.size.y / size.y,
               sr.size.y > 0.0f ? sr.size.y / size.y : sr.size.x / size.x};
    }
    const float sx = scale.x * fit.x * (sr.flipX ? -1.0f : 1.0f);
    const float sy = scale.y * fit.y * (sr.flipY ? -1.0f : 1.0f);
    // Off-screen sprites are skipped by a bounding circle.
    const float reach = (std::hypot(size.x, size.y) * 0.5f + center.Length()) *
                        std::max(std::fabs(sx), std::fabs(sy));
    // The circle is centred on the object's position, so its radius also holds the distance to the
    // sprite's centre. Rotation cannot carry the sprite outside it, and the larger scale covers
    // uneven scaling.
    if (pos.x + reach < v.min.x || pos.x - reach > v.max.x || pos.y + reach < v.min.y || pos.y - reach > v.max.y) return;
    const float cr = std::cos(rot * kDegToRad), sn = std::sin(rot * kDegToRad);
    // world = pos + R * diag(sx, sy) * p; pixels = view.world(world)
    const float a = cr * sx, b = -sn * sy, c = sn * sx, d = cr * sy;
    // The second row is negated because pixel y runs down while world y runs up. The translation
    // comes from the view's own mapping of the position.
    Affine xf{v.ppu * a, v.ppu * b, -v.ppu * c, -v.ppu * d, 0.0f, 0.0f};
    const Vec2 origin = v.world.Apply(pos);
    xf.tx = origin.x;
    xf.ty = origin.y;
    // The larger of the two scales picks the mesh detail, so curves stay smooth along the more
    // stretched axis.
    AddSpriteMesh(out, sprite, v.ppu * std::max(std::fabs(sx), std::fabs(sy)), xf, sr.color, 1.0f);
}

// Points are moved to pixels before the stroke is built, so the width stays even along the line
// whatever the object's rotation or scale.
void DrawLine(DrawList& out, const View& v, LineStrip& ls) {
    if (ls.points.size() < 2) return;
    std::vector<Vec2> px;
    px.reserve(ls.points.size());
    for (Vec2 p : ls.points) px.push_back(v.world.Apply(ls.useWorldSpace ? p : ls.transform().TransformPoint(p)));
    float width = ls.width * v.ppu;
    Color color = ls.color;
    if (width < 1.0f) {
        // Thinner than a pixel: a pixel-wide line, fainter.
        color.a *= std::max(width, 0.0f);
        width = 1.0f;
    }
    Mesh m;
    AddStroke(m, px, width, color, false);
    out.AddMesh(m, {}, {1, 1, 1, 1});
}

// Draws a closed outline as one filled contour, and an open one as a column of ground under each
// segment. Within the mesh later triangles cover earlier ones, so the earth comes first, then the
// band, then the pebbles.
void DrawTerrain(DrawList& out, const View& v, Terrain& terrain) {
    const std::vector<Vec2> pts = terrain.WorldPoints();
    if (pts.empty()) return;
    const ChainCollider* chain = terrain.chain ? terrain.chain.Get() : terrain.gameObject()->GetComponent<ChainCollider>();
    Mesh m;
    const Color earth = terrain.fill;
    const Color deep = Shade(terrain.fill, 0.62f);
    const Color grass = terrain.top;
    const Color lip = Mix(terrain.top, {1, 1, 1, 1}, 0.22f);
    const Color seam = Shade(terrain.fill, 0.72f);
    const float band = std::max(terrain.topWidth, 0.0f);

    // Either flag is enough. A closed shape has its inside filled and the grass as its outline, so
    // the columns, fringe and pebbles below are for open ground.
    if (chain->loop || terrain.closed) {
        FillStyle style;
        style.fill = earth;
        style.gradient = true;
        style.fillBottom = deep;
        style.outline = grass;
        style.outlineWidth = band;
        AddContour(m, pts, style);
        out.AddMesh(m, v.world, {1, 1, 1, 1});
        return;
    }
    // Kept apart from the solid mesh: AddMesh marks a whole mesh as blended as soon as one vertex
    // is not opaque, and the fringe has clear vertices.
    Mesh fringe;
    const float fade = 5.0f;  // metres over which the earth darkens
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[i + 1];
        // Compares x alone, with a margin of one unit, since a column of ground reaches far down
        // and may show even when its surface is above the view.
        if (std::max(a.x, b.x) < v.min.x - 1.0f || std::min(a.x, b.x) > v.max.x + 1.0f) continue;
        // Keeps the flat part from turning inside out when the ground dips low. With band 0.5,
        // ends at 0 and -2 and terrain.bottom at -4, the second end needs -2 - 0.5 - 5 = -7.5, so
        // that is used.
        const float bottom = std::min({terrain.bottom, a.y - band - fade, b.y - band - fade});
        // Earth: darkening over the first metres, then flat down to the bottom.
        const uint32_t e0 = m.Add({a.x, a.y - band}, earth), e1 = m.Add({b.x, b.y - band}, earth);
        const uint32_t f0 = m.Add({a.x, a.y - band - fade}, deep), f1 = m.Add({b.x, b.y - band - fade}, deep);
        const uint32_t g0 = m.Add({a.x, bottom}, deep), g1 = m.Add({b.x, bottom}, deep);
        m.Tri(e0, e1, f1);
        m.Tri(e0, f1, f0);
        m.Tri(f0, f1, g1);
        m.Tri(f0, g1, g0);
        // The top band with a light lip and a darker seam where it meets the earth.
        const float lipW = std::min(band * 0.3f, 0.08f);
        // Lip and seam together take at most 55 percent of the band, so the grass rows between
        // them cannot cross. A band of 0.5 gives 0.08 and 0.07; a band of 0.2 gives 0.06 and 0.05.
        const float seamW = std::min(band * 0.25f, 0.07f);
        const uint32_t t0 = m.Add(a, lip), t1 = m.Add(b, lip);
        const uint32_t l0 = m.Add({a.x, a.y - lipW}, grass), l1 = m.Add({b.x, b.y - lipW}, grass);
        const uint32_t s0 = m.Add({a.x, a.y - band + seamW}, grass), s1 = m.Add({b.x, b.y - band + seamW}, grass);
        const uint32_t d0 = m.Add({a.x, a.y - band}, seam), d1 = m.Add({b.x, b.y - band}, seam);
        m.Tri(t0, t1, l1);
        m.Tri(t0, l1, l0);
        m.Tri(l0, l1, s1);
        m.Tri(l0, s1, s0);
        m.Tri(s0, s1, d1);
        m.Tri(s0, d1, d0);
        // The fringe above the lip fades out: drawn after the solid ground, blended.
        const Color clear{lip.r, lip.g, lip.b, 0.0f};
        // Indices in the fringe mesh count from its own first vertex, not from that of the ground
        // mesh.
        const uint32_t f = static_cast<uint32_t>(fringe.vertices.size());
        fringe.Add(a, lip);
        fringe.Add(b, lip);
        // The clear vertices start at the same points as the lip and are moved apart by their
        // extrude direction, which AddMesh turns into a fixed length in pixels. The fade is thus
        // as thin when zoomed in as when zoomed out.
        fringe.Add(a, clear, {0.0f, 1.0f});
        fringe.Add(b, clear, {0.0f, 1.0f});
        fringe.Tri(f + 2, f + 3, f + 1);
        fringe.Tri(f + 2, f + 1, f);
        // Pebbles in the earth, placed by a hash of the segment so they never move.
        const float len = (b - a).Length();
        // One pebble for each full 0.8 units of length: a segment of 2 gets two, and one shorter
        // than 0.8 gets none.
        const int count = static_cast<int>(len / 0.8f);
        for (int k = 0; k < count; ++k) {
            // The segment's index in the full point list is hashed, including segments skipped as
            // off-screen, so scrolling does not change the pattern.
            const uint32_t hsh = Hash(static_cast<uint32_t>(i) * 7919u + static_cast<uint32_t>(k) * 104729u + 17u);
            const float u = Unit(hsh);
            // Between 0.2 and 2.8 below the band. The largest radius is 0.14, so on level ground a
            // pebble stays clear of the grass.
            const float depth = band + 0.2f + Unit(Hash(hsh)) * 2.6f;
            const float r = 0.05f + Unit(Hash(hsh ^ 0x5bd1e995u)) * 0.09f;
            const Vec2 c{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u - depth};
            // Pebbles darken with depth at the same rate as the earth around them, starting a
            // little darker so that they show.
            const Color pc = Mix(Shade(earth, 0.78f), deep, std::min(1.0f, (depth - band) / fade));
            const uint32_t center = m.Add(c, pc);
            const uint32_t first = static_cast<uint32_t>(m.vertices.size());
            for (int s = 0; s < 8; ++s) {
                const float ang = static_cast<float>(s) * kPi / 4.0f;
                m.Add({c.x + r * 1.3f * std::cos(ang), c.y + r * std::sin(ang)}, pc);
            }
            // A fan of eight triangles; the modulo joins the last rim point to the first.
            for (uint32_t s = 0; s < 8; ++s) m.Tri(center, first + s, first + (s + 1) % 8);
        }
    }
    out.AddMesh(m, v.world, {1, 1, 1, 1});
    out.AddMesh(fringe, v.world, {1, 1, 1, 1});
}

// UI -------------------------------------------------------------------------

struct PixelRect {
    float x, y, w, h;  // top-left origin
};

// Canvas rectangles have their origin at the bottom left, pixels at the top left. At scale 2 on a
// 720-pixel screen, y = 10 and h = 40 become a top of 720 - 100 = 620 and a height of 80.
PixelRect ToPixels(const UiRect& r, const Canvas& canvas, int screenH) {
    const float s = canvas.ScaleFactor();
    return {r.x * s, static_cast<float>(screenH) - (r.y + r.h) * s, r.w * s, r.h * s};
}

// Builds the box around the origin and leaves its place to the caller's transform, so one mesh can
// serve boxes of the same look anywhere on the screen.
void RoundedBoxMesh(Mesh& m, Vec2 size, float radius, Color fill, float outlineW, Color outline, float soft) {
    FillStyle style;
    style.fill = fill;
    style.soft = soft;
    if (outlineW > 0.0f && outline.a > 0.0f) {
        style.outline = outline;
        style.outlineWidth = outlineW;
    }
    // A quarter of what a whole circle of this radius needs; a soft edge hides more.
    const int segs = std::max(1, SegmentsForPixels(soft > 0.0f ? radius * 0.5f : radius) / 4);
    AddContour(m, RoundedBoxContour({0.0f, 0.0f}, size, radius, 0.0f, segs), style);
}

void RoundedRect(DrawList& out, const PixelRect& r, float radius, Color fill, float outlineW, Color outline, float soft) {
    // Returning here also keeps empty boxes from taking up entries in the shape store.
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    const Affine at{1.0f, 0.0f, 0.0f, 1.0f, r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    if (!out.cacheShapes) {
        Mesh m;
        RoundedBoxMesh(m, {r.w, r.h}, radius, fill, outlineW, outline, soft);
        out.AddMesh(m, at, {1, 1, 1, 1});
        return;
    }
    // The key must list each value that RoundedBoxMesh uses; one left out would make two different
    // boxes share a mesh. The position is left out on purpose, as it is in the transform.
    const uint64_t key = CacheKey({r.w, r.h, radius, fill.r, fill.g, fill.b, fill.a, outlineW, outline.r, outline.g,
                                   outline.b, outline.a, soft});
    const Mesh& m = out.ShapeMesh(key, [&](Mesh& mesh) { RoundedBoxMesh(mesh, {r.w, r.h}, radius, fill, outlineW, outline, soft); });
    // The mesh is already in pixels, so its scale is 1.
    out.AddCached(key, m, 1.0f, at, {1, 1, 1, 1});
}

// Draws a sprite fitted to the object's rectangle, or a rounded box when no sprite is named. A
// shadow is added before the picture so that it lies underneath.
void DrawImage(DrawList& out, GameObject& obj, Image& img, const Canvas& canvas, int screenH) {
    Color color = img.color;
    // The button's state colour multiplies the image's own, so it also fades the shadow and
    // outline through alpha.
    if (const Button* b = obj.GetComponent<Button>(); b && b->enabled()) color = Mul(color, b->StateColor());
    if (color.a <= 0.0f) return;
    const float s = canvas.ScaleFactor();
    const PixelRect r = ToPixels(UiRect::Of(&obj), canvas, screenH);
    const bool hasSprite = SpriteLibrary::Resolve(img.sprite);
    if (img.shadow && !hasSprite) {
        const float soft = 14.0f * s;
        const PixelRect sh{r.x, r.y + 5.0f * s, r.w, r.h};
        RoundedRect(out, sh, img.cornerRadius * s + soft * 0.5f, {0.0f, 0.02f, 0.06f, 0.30f * color.a}, 0.0f, {}, soft);
    }
    if (!hasSprite) {
        if (!img.sprite.Empty()) return;  // unknown sprite: nothing (logged once)
        // The outline takes the image's alpha but not its colour, so a faded box loses its border
        // at the same rate.
        RoundedRect(out, r, img.cornerRadius * s, color, img.outlineWidth * s, Mul(img.outlineColor, {1, 1, 1, color.a}), 0.0f);
        return;
    }
    const Sprite& sprite = *img.sprite.sprite;
    const Vec2 size = sprite.Size(), center = sprite.Center();
    float kx = r.w / size.x, ky = r.h / size.y;
    // The smaller ratio fits the whole sprite inside: a 1x1 sprite in a 200x100 box is drawn
    // 100x100, in the middle.
    if (img.preserveAspect) kx = ky = std::min(kx, ky);
    Affine xf{kx, 0.0f, 0.0f, -ky, 0.0f, 0.0f};
    // Puts the sprite's centre, which need not be its origin, on the middle of the box. The sign
    // for y differs because the matrix flips that axis.
    xf.tx = r.x + r.w * 0.5f - kx * center.x;
    xf.ty = r.y + r.h * 0.5f + ky * center.y;
    const float ppu = std::max(kx, ky);
    if (img.shadow) {
        // A sprite's shadow is its own silhouette, dark and a little lower.
        Affine below = xf;
        below.ty += 4.0f * s;
        // The tint's red is zero and its green and blue nearly so, which turns the sprite's
        // colours almost black while its shape stays. The wider fringe softens the edge.
        AddSpriteMesh(out, sprite, ppu, below, {0.0f, 0.02f, 0.06f, 0.3f * color.a}, 2.0f * s);
    }
    AddSpriteMesh(out, sprite, ppu, xf, color, 1.0f);
}

// Row and Column rely on TextAlign being numbered row by row, three to a row. Value 5 gives row 1,
// column 2: middle right.
int Row(TextAlign a) { return static_cast<int>(a) / 3; }
int Column(TextAlign a) { return static_cast<int>(a) % 3; }

// Breaks lines at the reference font size, then measures and places them at the real pixel size.
// Changing the window therefore does not move words to other lines.
void PlaceText(DrawList& out, const std::string& content, int fontSize, bool bold, bool wrap, TextAlign align,
               float lineSpacing, Color color, bool shadow, const UiRect& rect, const Canvas& canvas, int screenH,
               float padX) {
    if (content.empty() || color.a <= 0.0f) return;
    const float s = canvas.ScaleFactor();
    UiRect inner = rect;
    inner.x += padX;
    inner.w -= 2.0f * padX;
    // Line breaks come from the reference-size layout, the same with or without a window.
    const text::Layout layout = text::LayOut(content, fontSize, bold, inner.w, wrap);
    // A font size of 20 at scale 1.5 becomes 30 pixels. The floor of 4 keeps the font usable in a
    // tiny window.
    const int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * s)));
    // An empty text is laid out just to learn the line height at this pixel size.
    const text::Layout sized = text::LayOut("", px, bold, 0.0f, false);
    const float lineH = sized.lineHeight * std::max(lineSpacing, 0.1f);
    const PixelRect r = ToPixels(inner, canvas, screenH);
    const float total = lineH * static_cast<float>(layout.lines.size());
    float y = r.y;
    // Text taller than its box sticks out equally above and below here, and upwards when aligned
    // to the bottom.
    if (Row(align) == 1) y = r.y + (r.h - total) * 0.5f;
    if (Row(align) == 2) y = r.y + r.h - total;
    for (const text::Line& line : layout.lines) {
        // Measured at the pixel size, not scaled up from the layout, because glyph widths need not
        // grow evenly with the font size.
        const float w = text::Measure(line.text, px, bold);
        float x = r.x;
        if (Column(align) == 1) x = r.x + (r.w - w) * 0.5f;
        if (Column(align) == 2) x = r.x + r.w - w;
        if (!line.text.empty())
            out.AddText({line.text, px, bold, color, std::round(x), std::round(y), shadow});
        // Stands outside the test for empty text, so blank lines keep their height. y itself is
        // not rounded, which stops rounding errors from adding up over many lines.
        y += lineH;
    }
}

void DrawInputField(DrawList& out, GameObject& obj, const InputField& field, const Canvas& canvas, int screenH) {
    const UiRect rect = UiRect::Of(&obj);
    const bool empty = field.text.empty();
    Color color = field.textColor;
    if (empty) color.a *= 0.45f;
    const float pad = 14.0f;
    // The padding passed here is also used for the caret below; the two must stay equal or the
    // caret leaves the text.
    PlaceText(out, empty ? field.placeholder : field.text, field.fontSize, false, false, TextAlign::MiddleLeft, 1.0f,
              color, false, rect, canvas, screenH, pad);
    // On for 15 frames and off for 15, counted in frames: at 60 frames a second the caret blinks
    // once every half second.
    if (field.focused && (Time::frameCount / 15) % 2 == 0) {
        const float s = canvas.ScaleFactor();
        // Measured at the reference size, since the caret is placed in canvas units and scaled by
        // ToPixels afterwards.
        const float w = empty ? 0.0f : text::Measure(field.text, field.fontSize, false);
        const float h = static_cast<float>(field.fontSize) * 1.1f;
        const UiRect caret{rect.x + pad + w + 2.0f, rect.y + (rect.h - h) * 0.5f, 2.5f, h};
        RoundedRect(out, ToPixels(caret, canvas, screenH), 1.0f * s, field.textColor, 0.0f, {}, 0.0f);
    }
}

}  // namespace

// Empties the frame's commands but keeps the shape store, so that boxes survive from frame to
// frame. The store is cut down here, after cached is emptied, because cached entries may point
// into it.
void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    cached.clear();
    uiFirstCommand = 0;
    // Shapes of old window sizes are let go now and then (the few live ones come back).
    if (shapes_.size() > 512) shapes_.clear();
}

// Adds one command per mesh, without merging. The mesh's address is kept, not a copy, so the mesh
// must outlive the use of this frame's list.
void DrawList::AddCached(uint64_t key, const Mesh& mesh, float scale, const Affine& xf, Color tint, float fringePx) {
    if (mesh.indices.empty() || tint.a <= 0.0f) return;
    if (!cacheShapes) {
        AddMesh(mesh, xf, tint, fringePx);
        return;
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Cached;
    // For this kind of command firstIndex is a position in cached, not in indices.
    cmd.firstIndex = static_cast<uint32_t>(cached.size());
    commands.push_back(std::move(cmd));
    cached.push_back({key, &mesh, scale, fringePx, xf, tint});
}

// Runs build just for a key that is not stored yet; later calls return the stored mesh and ignore
// build. The reference ends when Clear drops the store.
const Mesh& DrawList::ShapeMesh(uint64_t key, const std::function<void(Mesh&)>& build) {
    auto [it, fresh] = shapes_.try_emplace(key);
    if (fresh) build(it->second);
    return it->second;
}

namespace {

// Whether triangle abc touches the rectangle [x0, x1] x [y0, y1] (separating axes: the
// rectangle's, whose test is the caller's, and the triangle's edges).
bool TriangleTouchesRect(const float (&p)[3][2], float x0, float y0, float x1, float y1) {
    // Twice the signed area. Its sign tells the winding, so triangles turning either way pass the
    // same edge test.
    const float area = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]);
    if (std::fabs(area) < 1e-6f) return true;  // a sliver: keep what its box touches
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int e = 0; e < 3; ++e) {
        const float* a = p[e];
        const float* b = p[(e + 1) % 3];
        bool inside = false;
        for (const auto& c : corners)
            inside = inside || sign * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) >= 0.0f;
        // All four corners lie outside this edge, so it separates the two shapes. For the triangle
        // (0,0), (10,0), (0,10) and the square from 8 to 12, the boxes overlap but the slanted
        // edge rejects the tile.
        if (!inside) return false;
    }
    return true;
}

}  // namespace

// Covers the touched tiles of a w by h image with few triangles: one band per row, from its first
// touched tile to its last. ox and oy are the image's corner in the list's coordinates. Both
// outputs stay empty for an image of at most four tiles, when the bands would cover nearly
// everything, and when no visible triangle touches a tile.
void ContentBands(const DrawList& tris, float ox, float oy, int w, int h, int tile, std::vector<Vec2>& points,
                  std::vector<int>& indices) {
    points.clear();
    indices.clear();
    if (tile <= 0 || w <= 0 || h <= 0) return;
    // Rounds up, so a partial tile at the edge counts: 300 pixels with tiles of 64 make 5.
    const int tw = (w + tile - 1) / tile, th = (h + tile - 1) / tile;
    if (tw * th <= 4) return;
    // Each row's first and last touched tile (first > last: none).
    std::vector<int> first(static_cast<size_t>(th), tw), last(static_cast<size_t>(th), -1);
    const float grow = 1.5f;  // filtering reaches a texel beyond the triangles
    for (size_t i = 0; i + 2 < tris.indices.size(); i += 3) {
        float p[3][2];
        bool visible = false;
        float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const ScreenVertex& v = tris.vertices[static_cast<size_t>(tris.indices[i + static_cast<size_t>(k)])];
            p[k][0] = v.x - ox;
            p[k][1] = v.y - oy;
            visible = visible || v.a > 0;
            lx = std::min(lx, p[k][0]), ly = std::min(ly, p[k][1]), hx = std::max(hx, p[k][0]), hy = std::max(hy, p[k][1]);
        }
        if (!visible) continue;
        // Clamping keeps the tile numbers inside the arrays for triangles that reach past the
        // image.
        const int c0 = std::clamp(static_cast<int>(std::floor((lx - grow) / tile)), 0, tw - 1);
        const int c1 = std::clamp(static_cast<int>(std::floor((hx + grow) / tile)), 0, tw - 1);
        const int r0 = std::clamp(static_cast<int>(std::floor((ly - grow) / tile)), 0, th - 1);
        const int r1 = std::clamp(static_cast<int>(std::floor((hy + grow) / tile)), 0, th - 1);
        for (int r = r0; r <= r1; ++r) {
            int& f = first[static_cast<size_t>(r)];
            int& l = last[static_cast<size_t>(r)];
            const float y0 = static_cast<float>(r * tile);
            for (int c = c0; c <= c1; ++c) {
                // A row is kept as one span, so untouched tiles between two touched ones belong to
                // it and need no test.
                if (c >= f && c <= l) continue;  // already inside the row's band
                const float x0 = static_cast<float>(c * tile);
                if (TriangleTouchesRect(p, x0 - grow, y0 - grow, x0 + tile + grow, y0 + tile + grow))
                    f = std::min(f, c), l = std::max(l, c);
            }
        }
    }
    auto left = [&](int r) { return static_cast<float>(first[static_cast<size_t>(r)] * tile); };
    // Clipped to the image, as rowY is: with w = 300 and tiles of 64, the fifth column ends at
    // 300, not 320.
    auto right = [&](int r) { return static_cast<float>(std::min(w, (last[static_cast<size_t>(r)] + 1) * tile)); };
    auto rowY = [&](int r) { return static_cast<float>(std::min(h, r * tile)); };
    // Accepts rows -1 and th, so the chains of the first and last row can ask for a neighbour that
    // is not there.
    auto has = [&](int r) { return r >= 0 && r < th && first[static_cast<size_t>(r)] <= last[static_cast<size_t>(r)]; };
    double covered = 0.0;
    for (int r = 0; r < th; ++r)
        if (has(r)) covered += static_cast<double>(right(r) - left(r)) * static_cast<double>(rowY(r + 1) - rowY(r));
    // Nine tenths or more: the whole quad is as cheap, in one piece.
    if (covered >= 0.9 * static_cast<double>(w) * static_cast<double>(h)) return;
    // Points are shared by exact comparison. That works because the coordinates are whole tile
    // multiples or the image's size, computed the same way for both rows.
    std::map<std::pair<float, float>, int> pointIndex;
    auto point = [&](float x, float y) {
        auto [it, added] = pointIndex.emplace(std::make_pair(x, y), static_cast<int>(points.size()));
        if (added) points.push_back({x, y});
        return it->second;
    };
    // One edge of row r's band: its ends, and the ends of the neighbouring row's band
    // that fall inside it.
    auto chain = [&](int r, int neighbour) {
        // Taking in the neighbour's ends gives both rows the same points along their common edge,
        // so no corner of one row rests in the middle of the other's side, where a thin gap could
        // show.
        std::vector<float> xs = {left(r), right(r)};
        if (has(neighbour))
            for (float x : {left(neighbour), right(neighbour)})
                if (x > left(r) && x < right(r)) xs.push_back(x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    for (int r = 0; r < th; ++r) {
        if (!has(r)) continue;
        const std::vector<float> top = chain(r, r - 1), bottom = chain(r, r + 1);
        const float yt = rowY(r), yb = rowY(r + 1);
        // Zipped between the two edges: every triangle has two points on one of them.
        size_t i = 0, j = 0;
        // Moves along whichever edge has the nearer next point, the top on a tie. With top {0,
        // 256} and bottom {0, 64, 128, 256} the steps are bottom, bottom, top, bottom: four
        // triangles.
        while (i + 1 < top.size() || j + 1 < bottom.size()) {
            const bool alongTop = j + 1 >= bottom.size() || (i + 1 < top.size() && top[i + 1] <= bottom[j + 1]);
            if (alongTop) {
                for (int k : {point(top[i], yt), point(top[i + 1], yt), point(bottom[j], yb)}) indices.push_back(k);
                ++i;
            } else {
                for (int k : {point(top[i], yt), point(bottom[j + 1], yb), point(bottom[j], yb)}) indices.push_back(k);
                ++j;
            }
        }
    }
}

// Uses the address to stand for the object, so a key has meaning within one run and must not be
// saved.
uint64_t CacheKey(const void* p, uint32_t a, uint32_t b) {
    uint64_t h = reinterpret_cast<uintptr_t>(p);
    h = (h ^ (static_cast<uint64_t>(a) << 32 | b)) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);  // sprite and shape keys are 64-bit hashes; a clash is not a concern
}

// Works on bits, not on numeric equality: 0.0 and -0.0 give different keys. The order of the
// values matters too.
uint64_t CacheKey(std::initializer_list<float> values) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a over the values' bits
    for (float v : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}

// Appends the mesh in pixels with its colours tinted, and joins it to the last command where that
// is possible.
void DrawList::AddMesh(const Mesh& mesh, const Affine& xf, Color tint, float fringePx) {
    if (mesh.indices.empty() || tint.a <= 0.0f) return;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Fringe directions keep their length in pixels whatever the zoom.
    const float det = std::fabs(xf.a * xf.d - xf.b * xf.c);
    // The root of the determinant is the mean scale. At 50 pixels per unit it is 50, so a
    // direction of length 1 ends up fringePx pixels long. A transform squashed flat gets no
    // fringe, which avoids a division by zero.
    const float norm = det > 1e-12f ? fringePx / std::sqrt(det) : 0.0f;
    for (const Vertex& v : mesh.vertices) {
        Vec2 p = xf.Apply(v.pos);
        if (v.extrude.x != 0.0f || v.extrude.y != 0.0f) {
            p.x += (xf.a * v.extrude.x + xf.b * v.extrude.y) * norm;
            p.y += (xf.c * v.extrude.x + xf.d * v.extrude.y) * norm;
        }
        const Color c = Mul(v.color, tint);
        vertices.push_back({p.x, p.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    }
    bool opaque = true;
    for (size_t i = base; i < vertices.size() && opaque; ++i) opaque = vertices[i].a == 255;
    // Joins only the command directly before it, and only with the same opacity. Text or a cached
    // mesh in between starts a new command, which keeps the drawing order.
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::Triangles || commands.back().opaque != opaque) {
        DrawCommand cmd;
        cmd.firstIndex = static_cast<uint32_t>(indices.size());
        cmd.opaque = opaque;
        commands.push_back(std::move(cmd));
    }
    // Indices are shifted to the shared vertex list, so joined meshes need no offset of their own.
    for (uint32_t i : mesh.indices) indices.push_back(static_cast<int>(base + i));
    commands.back().indexCount += static_cast<uint32_t>(mesh.indices.size());
}

void DrawList::AddText(TextLine line) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = std::move(line);
    commands.push_back(std::move(cmd));
}

namespace {

enum class WorldKind { Sprite, Line, Terrain };

// One component to draw, with its sort keys. kind must name the real type of c, because BuildFrame
// casts by it without a check.
struct WorldItem {
    int queue, order;
    WorldKind kind;
    Component* c;
};

// The world's drawing components in draw order, each with its kind, so drawing needs
// no second type test.
std::vector<WorldItem> WorldItems(Scene& scene) {
    std::vector<WorldItem> items;
    for (GameObject* o : scene.objects()) {
        // Objects waiting to be destroyed are left out as well, so they vanish in the frame that
        // asks for it.
        if (o->destroyRequested() || !o->activeInHierarchy()) continue;
        for (const auto& comp : o->components()) {
            if (!comp->enabled()) continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(comp.get()))
                items.push_back({s->renderQueue, s->sortingOrder, WorldKind::Sprite, s});
            else if (auto* l = dynamic_cast<LineStrip*>(comp.get()))
                items.push_back({l->renderQueue, l->sortingOrder, WorldKind::Line, l});
            else if (auto* t = dynamic_cast<Terrain*>(comp.get()))
                items.push_back({t->renderQueue, t->sortingOrder, WorldKind::Terrain, t});
        }
    }
    // Stable: equal keys keep scene order.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        // The queue decides first, and the order counts only within a queue: queue 0 with order 5
        // is drawn before queue 1 with order 0.
        return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
    });
    return items;
}

// One overlay for the whole program, made at the first use. SetOverlay replaces it and BuildFrame
// reads it.
Overlay& TheOverlay() {
    static Overlay overlay;
    return overlay;
}

// Outlines are stroked in pixels, so their width does not change with the zoom. The labels list
// holds pointers into the overlay, which must not change during the call.
void DrawOverlay(DrawList& out, const View& v, const Overlay& overlay) {
    std::vector<std::pair<Vec2, const std::string*>> labels;  // where each label went
    for (const OverlayShape& s : overlay.shapes) {
        if (s.points.size() < 2) continue;
        std::vector<Vec2> px;
        for (Vec2 p : s.points) px.push_back(v.world.Apply(p));
        Mesh m;
        if (s.closed && s.points.size() >= 3 && s.fill.a > 0.0f) {
            FillStyle style;
            style.fill = s.fill;
            AddContour(m, px, style);
        }
        AddStroke(m, px, std::max(s.lineWidth, 1.0f), s.line, s.closed);
        out.AddMesh(m, {}, {1, 1, 1, 1});
        if (s.label.empty()) continue;
        // The label goes at the top left of the shape's bounding box; y runs down, so the smallest
        // y is the top.
        float left = px[0].x, top = px[0].y;
        for (Vec2 p : px) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
        }
        // The same label next to one already written (stacked outlines) is left out.
        const bool repeated = std::any_of(labels.begin(), labels.end(), [&](const auto& l) {
            return *l.second == s.label && std::fabs(l.first.x - left) < 80.0f && std::fabs(l.first.y - top) < 20.0f;
        });
        if (repeated) continue;
        labels.push_back({{left, top}, &s.label});
        TextLine t;
        t.text = s.label;
        t.px = 14;
        t.bold = true;
        t.color = s.line;
        // A faint line still gets a fully readable label.
        t.color.a = 1.0f;
        t.x = left + 3.0f;
        t.y = top - 18.0f;
        t.shadow = true;
        out.AddText(std::move(t));
    }
}

}  // namespace

// Replaces the old overlay whole; it stays in every later frame until the next call.
void SetOverlay(Overlay overlay) { TheOverlay() = std::move(overlay); }
const Overlay& CurrentOverlay() { return TheOverlay(); }

// Gives the same order that BuildFrame draws in, since both take it from WorldItems.
std::vector<Component*> WorldDrawOrder(Scene& scene) {
    std::vector<Component*> out;
    for (const WorldItem& i : WorldItems(scene)) out.push_back(i.c);
    return out;
}

// The first active object in scene order with an enabled camera wins. The result is null when
// there is none.
Camera* MainCamera(Scene& scene) {
    for (GameObject* o : scene.objects()) {
        if (o->destroyRequested() || !o->activeInHierarchy()) continue;
        if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

// Rebuilds the whole list for a window of w by h pixels. Without a camera the world and the
// overlay's shapes are left out, while the sky, the title and the UI are still drawn.
void BuildFrame(Scene& scene, int w, int h, DrawList& out) {
    out.Clear();
    Canvas::SetScreenSize(w, h);
    Camera* cam = MainCamera(scene);
    Sky(out, cam, w, h);
    if (cam) {
        const View view = MakeView(*cam, w, h);
        for (const WorldItem& item : WorldItems(scene)) {
            switch (item.kind) {
                case WorldKind::Sprite: DrawSprite(out, view, *static_cast<SpriteRenderer*>(item.c)); break;
                case WorldKind::Line: DrawLine(out, view, *static_cast<LineStrip*>(item.c)); break;
                case WorldKind::Terrain: DrawTerrain(out, view, *static_cast<Terrain*>(item.c)); break;
            }
        }
        DrawOverlay(out, view, TheOverlay());
    }
    if (!TheOverlay().title.empty()) {
        TextLine t;
        t.text = TheOverlay().title;
        // At a height of 720 this is 32 pixels. The width left for the title is taken from this
        // first size and does not grow as the title shrinks.
        t.px = std::max(16, h / 22);
        t.bold = true;
        // A long title is made smaller until it fits the width (never below 10 px).
        const float room = static_cast<float>(w) - 2.0f * static_cast<float>(t.px);
        while (t.px > 10 && text::Measure(t.text, t.px, true) > room) --t.px;
        t.x = static_cast<float>(t.px);
        t.y = static_cast<float>(t.px) * 0.6f;
        t.shadow = true;
        out.AddText(std::move(t));
    }
    out.uiFirstCommand = out.commands.size();
    if (TheOverlay().hideUi) return;
    ui::ForEachVisible(scene, [&](GameObject& obj, Canvas& canvas) {
        // Components are drawn in the order they sit on the object, so an Image before a Text lies
        // behind it.
        for (const auto& comp : obj.components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) {
                DrawImage(out, obj, *img, canvas, h);
            } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
                PlaceText(out, txt->text, txt->fontSize, txt->bold, txt->wrap, txt->alignment, txt->lineSpacing,
                          txt->color, txt->shadow, UiRect::Of(&obj), canvas, h, 0.0f);
            } else if (auto* field = dynamic_cast<InputField*>(comp.get())) {
                DrawInputField(out, obj, *field, canvas, h);
            }
        }
    });
}

}  // namespace hy::gfx

// Triangle meshes for vector drawings: triangulation, filled and outlined contours,
// strokes, and the soft fringe that makes edges look anti-aliased.
//
// A vertex carries an `extrude` direction: at draw time the vertex moves by
// extrude * (fringe width in pixels), so a one-pixel fringe that fades to alpha 0
// surrounds every hard edge at any zoom. Soft shapes (shadows) bake their fade in
// drawing units instead and have extrude 0.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/types.h"

namespace hy::gfx {

struct Vertex {
    Vec2 pos;
    Vec2 extrude;
    Color color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per face
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t Add(Vec2 p, Color c, Vec2 extrude = {}) {
        vertices.push_back({p, extrude, c});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// Total area of the triangles (tests; drawing units squared).
    float Area() const;
};

/// Twice the signed area of a polygon: positive when counter-clockwise.
float SignedArea2(const std::vector<Vec2>& poly);

/// Ear-clipping triangulation of a simple polygon of either winding. Appends indices
/// (into `poly`) offset by `base` to `out`. Returns false when the polygon is not
/// simple enough to clip completely; the rest is then closed with a fan.
bool Triangulate(const std::vector<Vec2>& poly, std::vector<uint32_t>& out, uint32_t base = 0);

/// Outward miter directions of a counter-clockwise closed contour; each has length
/// 1/cos(half the turn), at most `limit`.
std::vector<Vec2> MiterNormals(const std::vector<Vec2>& ccw, float limit = 2.5f);

/// Removes repeated points (and a closing point equal to the first).
void RemoveDuplicates(std::vector<Vec2>& poly, float epsilon = 1e-6f);

/// The scale (pixels per drawing unit) a sprite's finest mesh is built for.
inline constexpr float kDetailPixelsPerUnit = 200.0f;

/// Contours, counter-clockwise.
std::vector<Vec2> EllipseContour(Vec2 center, Vec2 radius, int segments);
std::vector<Vec2> RoundedBoxContour(Vec2 center, Vec2 size, float radius, float angleDeg,
                                    int segmentsPerCorner);
/// Segments for a whole circle of `radius` drawing units drawn at `pixelsPerUnit`, so
/// that its chords stay within about a quarter pixel of the true curve (8 to 96).
int SegmentsForRadius(float radius, float pixelsPerUnit = kDetailPixelsPerUnit);
/// Segments for a circle of `pixels` radius on screen (8 to 96).
int SegmentsForPixels(float pixels);

/// How a closed contour is filled and outlined.
struct FillStyle {
    Color fill{1, 1, 1, 1};
    /// When set, the fill fades vertically from `fill` (top) to `fillBottom`.
    bool gradient = false;
    Color fillBottom{1, 1, 1, 1};
    /// Outline stroke inside the contour; width 0 for none.
    float outlineWidth = 0.0f;
    Color outline{0, 0, 0, 1};
    /// Width of a soft edge (drawing units) centred on the contour; 0 for a crisp edge
    /// with a one-pixel fringe.
    float soft = 0.0f;
};

/// Appends a filled (and outlined) contour of either winding.
void AddContour(Mesh& mesh, std::vector<Vec2> contour, const FillStyle& style);

/// Appends an ellipse whose edge fades out over `soft` drawing units (centred on the
/// edge, with an eased fall-off): soft shadows and glows. Curves are divided for drawing
/// at `pixelsPerUnit`.
void AddSoftEllipse(Mesh& mesh, Vec2 center, Vec2 radius, float soft, Color color,
                    float pixelsPerUnit = kDetailPixelsPerUnit);

/// Appends a stroke of `width` along `points` (closed: back to the first point), with
/// a fringe on both sides.
void AddStroke(Mesh& mesh, const std::vector<Vec2>& points, float width, Color color, bool closed);

}  // namespace hy::gfx

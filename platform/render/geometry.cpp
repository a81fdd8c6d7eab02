/*
 * Turns contours and polylines into indexed triangles appended to a Mesh that the caller owns, so
 * several shapes can share one mesh. A closed shape is first cleaned of repeated points and turned
 * counter-clockwise, then given outward miters and one triangulation, and finally written as
 * parallel runs of vertices stitched together by Ring. Strokes follow the same pattern with a run
 * on either side of the line. Within a shape, every run has the same length and order, so that
 * index i names the same contour point in each; the stitching relies on this. No state is kept
 * between calls.
 */
#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hy::gfx {
namespace {

// Twice the signed area of triangle abc: positive when a, b, c turn counter-clockwise with y up,
// zero when they lie on one line.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// A vector too short to have a direction gives exactly (0, 0), which the miter code tests for to
// detect a line that doubles back on itself.
Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 1e-12f ? v * (1.0f / len) : Vec2{0.0f, 0.0f};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Inclusive, so a reflex vertex touching the ear's edge blocks it.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Joins two runs of n vertices, starting at a and b, with two triangles per step. A closed ring
// has n steps, the last wrapping to vertex 0; an open one has n - 1, so n must be at least 1.
void Ring(Mesh& mesh, uint32_t a, uint32_t b, size_t n, bool closed) {
    const size_t last = closed ? n : n - 1;
    for (size_t i = 0; i < last; ++i) {
        const uint32_t j = static_cast<uint32_t>((i + 1) % n);
        const uint32_t ii = static_cast<uint32_t>(i);
        mesh.Tri(a + ii, b + ii, b + j);
        mesh.Tri(a + ii, b + j, a + j);
    }
}

}  // namespace

// Each triangle counts by its absolute area, so winding does not matter and overlaps count twice.
// Extrusion is ignored: a crisp edge's fringe, whose vertices lie on the edge itself, adds
// nothing.
float Mesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        area += std::fabs(Cross(vertices[indices[i]].pos, vertices[indices[i + 1]].pos,
                                vertices[indices[i + 2]].pos)) * 0.5f;
    return area;
}

// Shoelace sum over the edges, the last one closing back to the first point. A counter-clockwise
// unit square gives 2.
float SignedArea2(const std::vector<Vec2>& poly) {
    float a = 0.0f;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Cuts off one convex corner at a time while no other remaining vertex lies in its triangle. For
// the square 0, 1, 2, 3 the first ear is (3, 0, 1), which leaves 1, 2, 3 as the last triangle.
// Each pass removes a vertex or returns, so the loop ends.
bool Triangulate(const std::vector<Vec2>& poly, std::vector<uint32_t>& out, uint32_t base) {
    const size_t n = poly.size();
    if (n < 3) return false;
    std::vector<uint32_t> idx(n);
    std::iota(idx.begin(), idx.end(), 0u);
    // Only the index list is reversed, so the emitted indices still refer to `poly` in the
    // caller's order while the walk is counter-clockwise and a positive turn means convex.
    if (SignedArea2(poly) < 0.0f) std::reverse(idx.begin(), idx.end());
    const float scale = std::max(1e-6f, std::fabs(SignedArea2(poly)));
    // The tolerance scales with the polygon's area, so the same shape is judged alike whether
    // drawn small or large, down to the floor on `scale`.
    const float degenerate = scale * 1e-7f;

    auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
        out.push_back(base + a);
        out.push_back(base + b);
        out.push_back(base + c);
    };
    while (idx.size() > 3) {
        const size_t m = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const uint32_t ip = idx[(i + m - 1) % m], ic = idx[i], in = idx[(i + 1) % m];
            const Vec2 a = poly[ip], b = poly[ic], c = poly[in];
            const float turn = Cross(a, b, c);
            if (std::fabs(turn) <= degenerate) {
                // A vertex on a straight edge: drop it, it adds no area.
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (turn < 0.0f) continue;  // reflex
            bool blocked = false;
            for (size_t k = 0; k < m && !blocked; ++k) {
                const uint32_t o = idx[k];
                if (o == ip || o == ic || o == in) continue;
                const Vec2 p = poly[o];
                // A different vertex at the same position as a corner would count as inside,
                // because InTriangle is inclusive, and would block the ear.
                if (p == a || p == b || p == c) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            emit(ip, ic, in);
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
        }
        // No ear was found in a full round. The triangles already emitted stay, and the fan over
        // the remaining vertices may overlap or reach outside the outline.
        if (!clipped) {
            for (size_t i = 1; i + 1 < idx.size(); ++i) emit(idx[0], idx[i], idx[i + 1]);
            return false;
        }
    }
    if (std::fabs(Cross(poly[idx[0]], poly[idx[1]], poly[idx[2]])) > degenerate) emit(idx[0], idx[1], idx[2]);
    return true;
}

// Moving every point by its miter times w shifts both adjoining edges by w. At a square's corner c
// is 0.707, so the length is 1.414 and the miter has the form (1, 1). The points must be distinct:
// a repeated one makes n0 zero, and the length then jumps to `limit`.
std::vector<Vec2> MiterNormals(const std::vector<Vec2>& ccw, float limit) {
    const size_t n = ccw.size();
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = ccw[(i + n - 1) % n], cur = ccw[i], next = ccw[(i + 1) % n];
        const Vec2 e0 = Normalized(cur - prev), e1 = Normalized(next - cur);
        const Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
        Vec2 m = Normalized(n0 + n1);
        // The contour doubles back here and the two normals cancel, so the first edge's normal
        // stands in, with length 1.
        if (m == Vec2{0.0f, 0.0f}) m = n0;
        const float c = Dot(m, n0);
        const float len = c > 1e-3f ? std::min(1.0f / c, limit) : limit;
        normals[i] = m * len;
    }
    return normals;
}

// Each point is compared with the last one kept, not with its predecessor in the input, so a run
// of tiny steps still yields a point once it has moved far enough.
void RemoveDuplicates(std::vector<Vec2>& poly, float epsilon) {
    std::vector<Vec2> out;
    out.reserve(poly.size());
    for (Vec2 p : poly)
        if (out.empty() || (p - out.back()).Length() > epsilon) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).Length() <= epsilon) out.pop_back();
    poly.swap(out);
}

// The first point is not repeated at the end; users close the loop themselves.
std::vector<Vec2> EllipseContour(Vec2 center, Vec2 radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + radius.x * std::cos(a), center.y + radius.y * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> RoundedBoxContour(Vec2 center, Vec2 size, float radius, float angleDeg,
                                    int segmentsPerCorner) {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // The radius is held to half the shorter side, so opposite corner arcs can meet but never
    // cross.
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    std::vector<Vec2> local;
    // Corner centres counter-clockwise from the bottom-right, each sweeping 90 degrees.
    const Vec2 corners[4] = {{hx - radius, -hy + radius}, {hx - radius, hy - radius},
                             {-hx + radius, hy - radius}, {-hx + radius, -hy + radius}};
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // With 3 segments each corner gives 4 points, 30 degrees apart. With radius 0 each corner
    // gives a single point.
    const int segs = radius > 0.0f ? std::max(segmentsPerCorner, 1) : 0;
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s <= segs; ++s) {
            const float a = (starts[c] + 90.0f * static_cast<float>(s) / static_cast<float>(std::max(segs, 1))) * kDegToRad;
            local.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
            if (segs == 0) break;
        }
    }
    // When the radius equals half a side, one arc ends where the next begins; those doubled points
    // would upset the miters.
    RemoveDuplicates(local);
    for (Vec2& p : local) p = center + Rotate(p, angleDeg);
    return local;
}

int SegmentsForPixels(float pixels) {
    // A chord of a circle of radius R sags R (1 - cos(pi / n)) ~ R pi^2 / (2 n^2) in its
    // middle; a quarter pixel of sag gives n = pi sqrt(2 R).
    const float n = kPi * std::sqrt(2.0f * std::fabs(pixels));
    // A radius of 50 pixels gives 31.4, rounded up to 32. A radius of 2 gives 7, raised to 8.
    return std::clamp(static_cast<int>(std::ceil(n)), 8, 96);
}

int SegmentsForRadius(float radius, float pixelsPerUnit) { return SegmentsForPixels(radius * pixelsPerUnit); }

void AddContour(Mesh& mesh, std::vector<Vec2> contour, const FillStyle& style) {
    RemoveDuplicates(contour);
    // A contour without area adds nothing to the mesh.
    if (contour.size() < 3 || std::fabs(SignedArea2(contour)) < 1e-12f) return;
    // MiterNormals points outward only for counter-clockwise input; otherwise insets would grow
    // the shape and the fringe would fall inside it.
    if (SignedArea2(contour) < 0.0f) std::reverse(contour.begin(), contour.end());
    const size_t n = contour.size();
    const std::vector<Vec2> normals = MiterNormals(contour);

    float top = contour[0].y, bottom = contour[0].y;
    for (Vec2 p : contour) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    auto fillAt = [&](Vec2 p) {
        // A flat contour takes the plain fill, which also avoids dividing by a zero height.
        if (!style.gradient || top - bottom < 1e-6f) return style.fill;
        return Lerp(style.fill, style.fillBottom, (top - p.y) / (top - bottom));
    };
    // One triangulation of the contour serves the inset copies too (same order).
    std::vector<uint32_t> tris;
    Triangulate(contour, tris, 0);

    // Appends a filled copy of the contour moved inward by `inset` and returns the index of its
    // first vertex, which Ring needs.
    auto addFill = [&](float inset) {
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = contour[i] - normals[i] * inset;
            mesh.Add(p, fillAt(p));
        }
        for (uint32_t t : tris) mesh.indices.push_back(base + t);
        return base;
    };

    // A soft width of 0.2 puts the full colour 0.1 inside the contour and alpha 0 at 0.1 outside.
    // This branch returns early, so a soft shape gets neither outline nor extruded fringe.
    if (style.soft > 0.0f) {
        const float h = style.soft * 0.5f;
        const uint32_t inner = addFill(h);
        const uint32_t outer = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = contour[i] + normals[i] * h;
            mesh.Add(p, WithAlpha(fillAt(contour[i]), 0.0f));
        }
        Ring(mesh, inner, outer, n, true);
        return;
    }
    uint32_t edge;
    Color edgeColor = style.fill;
    if (style.outlineWidth > 0.0f) {
        addFill(style.outlineWidth);
        // These vertices repeat the positions of the inset fill because colour belongs to the
        // vertex: shared ones would blend the fill into the outline instead of meeting it sharply.
        const uint32_t innerRing = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < n; ++i) mesh.Add(contour[i] - normals[i] * style.outlineWidth, style.outline);
        edge = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < n; ++i) mesh.Add(contour[i], style.outline);
        Ring(mesh, innerRing, edge, n, true);
        edgeColor = style.outline;
    } else {
        edge = addFill(0.0f);
    }
    // The fringe starts on the edge itself and opens only when the extrusion is applied. It keeps
    // the edge's colour and drops just the alpha, so the fade does not shift in hue.
    const uint32_t fringe = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const Color c = style.outlineWidth > 0.0f ? edgeColor : fillAt(contour[i]);
        mesh.Add(contour[i], WithAlpha(c, 0.0f), normals[i]);
    }
    Ring(mesh, edge, fringe, n, true);
}

void AddSoftEllipse(Mesh& mesh, Vec2 center, Vec2 radius, float soft, Color color, float pixelsPerUnit) {
    const int segs = SegmentsForRadius(std::max(radius.x, radius.y) + soft, pixelsPerUnit);
    // Rings from the solid core out to nothing; the alphas ease the fall-off.
    const float steps[] = {0.0f, 0.3f, 0.6f, 1.0f};
    const float alphas[] = {1.0f, 0.72f, 0.28f, 0.0f};
    const uint32_t middle = mesh.Add(center, color);
    uint32_t previous = 0;
    for (int ring = 0; ring < 4; ++ring) {
        // With soft = 1 the rings lie at -0.5, -0.2, 0.1 and 0.5 from the edge.
        const float grow = -0.5f * soft + soft * steps[ring];
        // The floor of a tenth of the radius keeps inner rings from collapsing or turning inside
        // out when the fade is wider than the shape.
        const Vec2 r{std::max(radius.x + grow, radius.x * 0.1f), std::max(radius.y + grow, radius.y * 0.1f)};
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (Vec2 p : EllipseContour(center, r, segs)) mesh.Add(p, WithAlpha(color, color.a * alphas[ring]));
        const uint32_t n = static_cast<uint32_t>(segs);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t j = (i + 1) % n;
            // The innermost ring is a fan around the centre; each later one is joined to the ring
            // before it.
            if (ring == 0) {
                mesh.Tri(middle, first + i, first + j);
            } else {
                mesh.Tri(previous + i, first + i, first + j);
                mesh.Tri(previous + i, first + j, previous + j);
            }
        }
        previous = first;
    }
}

void AddStroke(Mesh& mesh, const std::vector<Vec2>& pointsIn, float width, Color color, bool closed) {
    std::vector<Vec2> points = pointsIn;
    RemoveDuplicates(points);
    const size_t n = points.size();
    if (n < 2 || width <= 0.0f) return;
    // Two points cannot enclose anything, and closing them would draw the same segment twice.
    if (n < 3) closed = false;
    const float h = width * 0.5f;
    std::vector<Vec2> side(n);  // left miter directions
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        const Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        Vec2 nPrev{}, nNext{};
        if (hasPrev) {
            const Vec2 d = Normalized(cur - prev);
            nPrev = {-d.y, d.x};
        }
        if (hasNext) {
            const Vec2 d = Normalized(next - cur);
            nNext = {-d.y, d.x};
        }
        // An open end borrows its only segment's normal, so the miter has length 1 and the stroke
        // is cut square at the end point.
        if (!hasPrev) nPrev = nNext;
        if (!hasNext) nNext = nPrev;
        Vec2 m = Normalized(nPrev + nNext);
        if (m == Vec2{0.0f, 0.0f}) m = nPrev;
        const float c = Dot(m, nPrev);
        // Dividing by c keeps the width constant through a bend, 1.414 at a right angle. Sharp
        // turns, with c at 0.3 or less, use 3 so that the spike stays bounded.
        side[i] = m * (c > 0.3f ? 1.0f / c : 3.0f);
    }
    const Color clear = WithAlpha(color, 0.0f);
    const uint32_t left = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) mesh.Add(points[i] + side[i] * h, color);
    const uint32_t right = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) mesh.Add(points[i] - side[i] * h, color);
    const uint32_t leftFringe = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) mesh.Add(points[i] + side[i] * h, clear, side[i]);
    const uint32_t rightFringe = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) mesh.Add(points[i] - side[i] * h, clear, -side[i]);
    // The body first, then a fade along each side. With 3 points, an open stroke has 12 vertices
    // and 12 triangles, a closed one 18 triangles; open ends get no fringe.
    Ring(mesh, right, left, n, closed);
    Ring(mesh, left, leftFringe, n, closed);
    Ring(mesh, rightFringe, right, n, closed);
}

}  // namespace hy::gfx

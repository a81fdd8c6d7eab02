/*
 * Reads sprite drawings from JSON, checks them, and turns their shapes into meshes at several
 * levels of detail. LoadFolder parses the files on a few threads and then enters the sprites in
 * one library by name, on the calling thread. ParseSprite checks each shape at once but leaves a
 * `build` function behind, which Level runs the first time a level is wanted. Lookups by name load
 * the data folder first if needed. The library and the cached meshes are changed without a lock,
 * so use them from one thread at a time.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/outside_text.h"
#include "platform/core/scene_loader.h"

namespace hy {
namespace {

using nlohmann::json;

// Limits that keep a broken or hostile file from allocating without bound.
constexpr size_t kMaxShapes = 512;
constexpr size_t kMaxPoints = 4096;
// Number applies this limit to each numeric field it reads, angles and widths as well as
// positions.
constexpr float kMaxCoordinate = 10000.0f;

// Thrown by the checks below with the JSON path of the fault, and caught once per sprite in Parse,
// so a bad sprite does not cost the others in its file. It does not derive from std::exception, so
// a handler has to name it.
struct BadData {
    std::string path;
    std::string problem;
};

// Together with Index this builds paths for messages: "sprites[2]" and "size" give
// "sprites[2].size", and index 0 then gives "sprites[2].size[0]".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

float Number(const json& v, const std::string& path) {
    if (!v.is_number()) throw BadData{path, "expected a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) throw BadData{path, "number out of range"};
    return static_cast<float>(d);
}

// The fallback stands in for an absent key only. A key that is present with the wrong type, null
// included, is an error.
float NumberField(const json& o, const char* key, const std::string& path, float fallback) {
    auto it = o.find(key);
    return it == o.end() ? fallback : Number(*it, Join(path, key));
}

Vec2 Pair(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2) throw BadData{path, "expected [x, y]"};
    return {Number(v[0], Index(path, 0)), Number(v[1], Index(path, 1))};
}

Vec2 PairField(const json& o, const char* key, const std::string& path, Vec2 fallback) {
    auto it = o.find(key);
    return it == o.end() ? fallback : Pair(*it, Join(path, key));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ParseColor(const json& v, const std::string& path) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // Takes two digits per channel: "#ff8000" gives 1, 128/255 = 0.502 and 0, and alpha
            // keeps its starting 1 unless a fourth pair is there.
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                else ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {ch[0], ch[1], ch[2], ch[3]};
        }
        throw BadData{path, "colour " + QuoteForMessage(s) + " is not #rrggbb or #rrggbbaa"};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            ch[i] = Number(v[i], Index(path, i));
            // Channels in a list are fractions, so [255, 0, 0] is refused, not scaled down.
            if (ch[i] < 0.0f || ch[i] > 1.0f) throw BadData{Index(path, i), "colour channel outside 0..1"};
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    throw BadData{path, "expected a colour (\"#rrggbb\" or [r, g, b, a])"};
}

std::vector<Vec2> Points(const json& o, const std::string& path, size_t minimum) {
    auto it = o.find("points");
    const std::string p = Join(path, "points");
    if (it == o.end()) throw BadData{path, "missing 'points'"};
    // The count is checked before any point is copied, so an overlong list costs no further memory
    // here.
    if (!it->is_array() || it->size() < minimum || it->size() > kMaxPoints)
        throw BadData{p, "expected " + std::to_string(minimum) + " to " + std::to_string(kMaxPoints) + " points"};
    std::vector<Vec2> pts;
    for (size_t i = 0; i < it->size(); ++i) pts.push_back(Pair((*it)[i], Index(p, i)));
    return pts;
}

// Refuses keys outside the list, so a misspelt field is reported instead of quietly taking its
// default. A new field has to be added to the list of each shape type that takes it, or files
// using it will not load.
void CheckKeys(const json& o, const std::string& path, std::initializer_list<const char*> allowed) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) throw BadData{path, "unknown key " + QuoteForMessage(it.key())};
    }
}

// Multiplies the two opacities: a colour with alpha 0.5 in a shape with alpha 0.5 is drawn at
// 0.25.
Color Scaled(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// `ppu` is the scale (pixels per drawing unit) the curves are divided for.
// Checks one shape and, given a mesh, draws it there at `ppu` pixels per unit.
void AddShape(gfx::Mesh* mesh, const json& s, const std::string& path, float ppu) {
    // With a null mesh the checks still run and only the drawing is left out. A check added here
    // should not depend on `ppu`: ParseSprite runs them at one scale, and Level discards a BadData
    // thrown at another.
    if (!s.is_object()) throw BadData{path, "a shape is an object"};
    auto typeIt = s.find("type");
    if (typeIt == s.end() || !typeIt->is_string()) throw BadData{path, "missing 'type'"};
    const std::string type = typeIt->get<std::string>();
    // An opacity outside 0..1 is clamped, not refused.
    const float alpha = std::clamp(NumberField(s, "alpha", path, 1.0f), 0.0f, 1.0f);

    // A line has no contour to fill, so it is finished here, before the fill and outline rules
    // shared by the other shapes.
    if (type == "line") {
        CheckKeys(s, path, {"type", "points", "width", "color", "closed", "alpha"});
        const auto pts = Points(s, path, 2);
        const float width = NumberField(s, "width", path, 0.05f);
        if (width <= 0.0f) throw BadData{Join(path, "width"), "must be positive"};
        auto c = s.find("color");
        if (c == s.end()) throw BadData{path, "missing 'color'"};
        bool closed = false;
        if (auto cl = s.find("closed"); cl != s.end()) {
            if (!cl->is_boolean()) throw BadData{Join(path, "closed"), "expected true or false"};
            closed = cl->get<bool>();
        }
        // Parsed even without a mesh, so that a bad colour is found at load time.
        const Color color = Scaled(ParseColor(*c, Join(path, "color")), alpha);
        if (mesh) gfx::AddStroke(*mesh, pts, width, color, closed);
        return;
    }

    std::vector<Vec2> contour;
    const Vec2 center = PairField(s, "center", path, {0.0f, 0.0f});
    if (type == "box") {
        CheckKeys(s, path, {"type", "center", "size", "radius", "angle", "fill", "fillBottom", "outline",
                            "outlineWidth", "soft", "alpha"});
        auto sz = s.find("size");
        if (sz == s.end()) throw BadData{path, "missing 'size'"};
        const Vec2 size = Pair(*sz, Join(path, "size"));
        if (size.x <= 0.0f || size.y <= 0.0f) throw BadData{Join(path, "size"), "must be positive"};
        float radius = std::max(0.0f, NumberField(s, "radius", path, 0.0f));
        // A corner rounded by less than a pixel looks square; a quarter circle for the rest.
        if (radius * ppu < 1.0f) radius = 0.0f;
        // SegmentsForRadius counts for a whole circle; each corner takes a quarter, rounded up. 10
        // segments give (10 + 3) / 4 = 3 per corner.
        const int segs = (gfx::SegmentsForRadius(radius, ppu) + 3) / 4;
        contour = gfx::RoundedBoxContour(center, size, radius, NumberField(s, "angle", path, 0.0f), segs);
    } else if (type == "circle" || type == "ellipse") {
        CheckKeys(s, path, {"type", "center", "radius", "fill", "fillBottom", "outline", "outlineWidth",
                            "soft", "alpha", "from", "to"});
        auto r = s.find("radius");
        if (r == s.end()) throw BadData{path, "missing 'radius'"};
        const Vec2 radius = r->is_array() ? Pair(*r, Join(path, "radius"))
                                          : Vec2{Number(*r, Join(path, "radius")), Number(*r, Join(path, "radius"))};
        if (radius.x <= 0.0f || radius.y <= 0.0f) throw BadData{Join(path, "radius"), "must be positive"};
        // The longer radius sets the count, so a stretched ellipse is as smooth as a circle of
        // that size.
        const int segs = gfx::SegmentsForRadius(std::max(radius.x, radius.y), ppu);
        // Either key alone is enough to make a slice; the other takes its default, so "to": 90 by
        // itself means 0 to 90 degrees.
        if (s.contains("from") || s.contains("to")) {
            // A pie slice (degrees, counter-clockwise from +x), closed through the centre.
            const float from = NumberField(s, "from", path, 0.0f), to = NumberField(s, "to", path, 360.0f);
            if (to <= from || to - from > 360.0f) throw BadData{path, "'from' and 'to' must span 0 to 360 degrees"};
            // The slice takes its share of the full circle's segments: 32 segments over 90 degrees
            // give 8, hence 9 points on the arc plus the centre. The minimum of 2 keeps a thin
            // slice from losing its curve to rounding.
            const int n = std::max(2, static_cast<int>(static_cast<float>(segs) * (to - from) / 360.0f));
            contour.push_back(center);
            for (int i = 0; i <= n; ++i) {
                const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
                contour.push_back({center.x + radius.x * std::cos(a), center.y + radius.y * std::sin(a)});
            }
        } else {
            const float soft = NumberField(s, "soft", path, 0.0f);
            auto fill = s.find("fill");
            // A whole ellipse with a soft fill and no outline gets its own kind of mesh; with an
            // outline it goes through the contour below.
            if (soft > 0.0f && fill != s.end() && !s.contains("outline")) {
                const Color color = Scaled(ParseColor(*fill, Join(path, "fill")), alpha);
                if (mesh) gfx::AddSoftEllipse(*mesh, center, radius, soft, color, ppu);
                return;
            }
            contour = gfx::EllipseContour(center, radius, segs);
        }
    } else if (type == "polygon") {
        CheckKeys(s, path, {"type", "points", "fill", "fillBottom", "outline", "outlineWidth", "soft", "alpha"});
        contour = Points(s, path, 3);
    } else {
        throw BadData{Join(path, "type"), "unknown shape type " + QuoteForMessage(type) + " (box, circle, ellipse, polygon, line)"};
    }

    gfx::FillStyle style;
    auto fill = s.find("fill");
    auto outline = s.find("outline");
    if (fill == s.end() && outline == s.end()) throw BadData{path, "needs 'fill' or 'outline'"};
    style.soft = std::max(0.0f, NumberField(s, "soft", path, 0.0f));
    if (outline != s.end()) {
        style.outline = Scaled(ParseColor(*outline, Join(path, "outline")), alpha);
        style.outlineWidth = NumberField(s, "outlineWidth", path, 0.04f);
        if (style.outlineWidth <= 0.0f) throw BadData{Join(path, "outlineWidth"), "must be positive"};
    }
    if (fill == s.end()) {
        // Outline only: a closed stroke just inside the contour.
        std::vector<Vec2> ring = contour;
        // Repeated points go before the count is taken, so three points of which two coincide are
        // refused as having no area.
        gfx::RemoveDuplicates(ring);
        if (ring.size() < 3) throw BadData{path, "the shape has no area"};
        // Comes after the area check, so that the check-only pass reports the problem too.
        if (!mesh) return;
        // A negative area means the points run clockwise. They are put in counter-clockwise order
        // so that the normals point outwards and subtracting them moves the ring inwards.
        if (gfx::SignedArea2(ring) < 0.0f) std::reverse(ring.begin(), ring.end());
        const auto normals = gfx::MiterNormals(ring);
        // Half the width inwards puts the stroke's outer edge on the contour: a width of 0.04
        // moves the centre line by 0.02.
        for (size_t i = 0; i < ring.size(); ++i) ring[i] = ring[i] - normals[i] * (style.outlineWidth * 0.5f);
        gfx::AddStroke(*mesh, ring, style.outlineWidth, style.outline, true);
        return;
    }
    style.fill = Scaled(ParseColor(*fill, Join(path, "fill")), alpha);
    if (auto fb = s.find("fillBottom"); fb != s.end()) {
        style.gradient = true;
        style.fillBottom = Scaled(ParseColor(*fb, Join(path, "fillBottom")), alpha);
    }
    if (mesh) gfx::AddContour(*mesh, contour, style);
}

// Takes the JSON by mutable reference because it moves the shapes out of it; afterwards `j` no
// longer holds them, though its other fields can still be read. Throws BadData at the first
// problem, and the half-made sprite is freed.
std::unique_ptr<Sprite> ParseSprite(json& j, const std::string& path) {
    if (!j.is_object()) throw BadData{path, "a sprite is an object"};
    CheckKeys(j, path, {"name", "size", "center", "shapes"});
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        throw BadData{path, "missing 'name'"};
    auto sprite = std::make_unique<Sprite>();
    sprite->name = nameIt->get<std::string>();
    auto shapesIt = j.find("shapes");
    if (shapesIt == j.end() || !shapesIt->is_array() || shapesIt->empty() || shapesIt->size() > kMaxShapes)
        throw BadData{Join(path, "shapes"), "expected 1 to " + std::to_string(kMaxShapes) + " shapes"};
    const std::string shapesPath = Join(path, "shapes");
    // Shared, because `build` is kept after the document is gone and copying the function should
    // not copy the shapes.
    auto shapes = std::make_shared<const json>(std::move(*shapesIt));
    sprite->build = [shapes, shapesPath](gfx::Mesh& mesh, float ppu) {
        for (size_t i = 0; i < shapes->size(); ++i) AddShape(&mesh, (*shapes)[i], Index(shapesPath, i), ppu);
    };
    // Every shape is checked now (a shape's problems do not depend on the scale), and
    // drawn at the coarsest level only as far as it takes to see that the sprite draws
    // something, or, when the file gives no size, to measure it. Every level is built
    // when first drawn, so a run without a window keeps no meshes.
    const bool measure = !j.contains("size");
    const float coarse = Sprite::CoarserPixelsPerUnit(Sprite::kCoarserLevels - 1);
    gfx::Mesh coarsest;
    for (size_t i = 0; i < shapes->size(); ++i)
        AddShape(measure || coarsest.vertices.empty() ? &coarsest : nullptr, (*shapes)[i], Index(shapesPath, i), coarse);
    if (coarsest.vertices.empty()) throw BadData{path, "the sprite draws nothing"};
    if (j.contains("center")) sprite->givenCenter = PairField(j, "center", path, {});
    Vec2 size;
    if (j.contains("size")) {
        size = PairField(j, "size", path, {});
        sprite->givenSize = size;
    } else {
        // Measured only to refuse a sprite without extent. The result is not stored: MakeBox
        // measures the detailed mesh when the size is first asked for.
        Vec2 lo = coarsest.vertices[0].pos, hi = lo;
        for (const gfx::Vertex& v : coarsest.vertices) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
        size = hi - lo;
    }
    // Covers both a size from the file and a measured one.
    if (size.x <= 0.0f || size.y <= 0.0f) throw BadData{Join(path, "size"), "must be positive"};
    return sprite;
}

// `byName` points into `storage`, which owns the sprites. Clearing or replacing a name leaves the
// sprite itself alive, so pointers handed out earlier still hold.
struct Library {
    std::string root;  // data root the library was loaded from
    bool loaded = false;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, const Sprite*, std::less<>> byName;
    std::vector<std::unique_ptr<Sprite>> storage;  // never shrinks: resolved refs stay valid
    std::set<std::string, std::less<>> reportedUnknown;
    std::vector<std::string> problems;  // of the last load of the data folder's sprites
};

Library& Lib() {
    // Never destroyed: sprites live until the program ends, and freeing them all on the
    // way out would only cost time.
    static Library* lib = new Library;
    return *lib;
}

void EnsureLoaded() {
    Library& lib = Lib();
    const std::string& root = SceneLoader::DataRoot();
    // Loads on first use and again when the data root changes. Files edited under the same root
    // are not noticed.
    if (lib.loaded && lib.root == root) return;
    lib.problems = SpriteLibrary::LoadFolder(root + "/sprites");
    lib.root = root;
}

}  // namespace

// Level 0 is the detailed mesh and level n is drawn at CoarserPixelsPerUnit(n - 1); numbers out of
// range are clamped. A mesh is built once and kept, and the returned reference holds until Keep
// replaces that level.
const gfx::Mesh& Sprite::Level(int level) const {
    level = std::clamp(level, 0, kCoarserLevels);
    std::unique_ptr<gfx::Mesh>& m = levels_[static_cast<size_t>(level)];
    // Searches outwards, trying the finer neighbour first: for level 2 the order is 1, 3, 0, 4,
    // skipping levels that do not exist. If no mesh was given at all, an empty one is made below.
    if (!m && !build) {
        // A sprite made in code with the meshes it was given: the nearest one stands in.
        for (int d = 1; d <= kCoarserLevels; ++d)
            for (int k : {level - d, level + d})
                if (k >= 0 && k <= kCoarserLevels && levels_[static_cast<size_t>(k)]) return *levels_[static_cast<size_t>(k)];
    }
    if (!m) {
        m = std::make_unique<gfx::Mesh>();
        const float ppu = level == 0 ? gfx::kDetailPixelsPerUnit : CoarserPixelsPerUnit(level - 1);
        try {
            if (build) build(*m, ppu);
        } catch (const BadData&) {
            // The parser built a level of the same shapes without a problem.
        }
    }
    return *m;
}

// Walks from the coarsest level to finer ones and takes the first that has enough detail. Were the
// coarser scales 64, 32 and 16, a request for 20 would pass over 16 and use 32; one for 100 would
// fall through to the detailed mesh. This relies on the scale falling as `k` rises.
const gfx::Mesh& Sprite::MeshFor(float pixelsPerUnit) const {
    for (int k = kCoarserLevels - 1; k >= 0; --k)
        if (pixelsPerUnit <= CoarserPixelsPerUnit(k)) return Level(k + 1);
    return Level(0);
}

// Replaces whatever the level held, which ends references Level returned for it. The box is not
// measured again if it was already made.
void Sprite::Keep(int level, gfx::Mesh mesh) const {
    levels_[static_cast<size_t>(std::clamp(level, 0, kCoarserLevels))] = std::make_unique<gfx::Mesh>(std::move(mesh));
}

// Works out the box once, on the first call to Center or Size. When the file gives both values no
// mesh is built for it.
void Sprite::MakeBox() const {
    if (boxMade_) return;
    boxMade_ = true;
    if (givenCenter && givenSize) {
        center_ = *givenCenter;
        size_ = *givenSize;
        return;
    }
    // The bounds of the detailed mesh, as drawn up close.
    const gfx::Mesh& detail = Level(0);
    // A sprite with an empty mesh gets a box of zero size at the origin, unless its centre or size
    // was given.
    Vec2 lo{}, hi{};
    if (!detail.vertices.empty()) {
        lo = hi = detail.vertices[0].pos;
        for (const gfx::Vertex& v : detail.vertices) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
    }
    // A given value wins over the measured one, each on its own. Bounds running from -1 to 3 on
    // one axis give centre 1 and size 4.
    center_ = givenCenter.value_or((lo + hi) * 0.5f);
    size_ = givenSize.value_or(hi - lo);
}

Vec2 Sprite::Center() const {
    MakeBox();
    return center_;
}

Vec2 Sprite::Size() const {
    MakeBox();
    return size_;
}

// Appends to both lists and does not clear them. A document that is no valid sprite list adds one
// error and no sprites; otherwise each bad sprite adds an error and the rest are kept. It does not
// touch the library, which is what lets LoadFolder call it from several threads.
void SpriteLibrary::Parse(std::string_view jsonText, std::string_view source,
                          std::vector<std::unique_ptr<Sprite>>& out, std::vector<std::string>& errors) {
    const std::string src(source);
    if (size_t at = 0; !JsonNestingWithin(jsonText, kMaxJsonDepth, at)) {
        errors.push_back(src + ": " + TextPosition(jsonText, at) + ": lists and objects nest more than " +
                         std::to_string(kMaxJsonDepth) + " levels deep");
        return;
    }
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        // A syntax error, or a number beyond a double's range (out_of_range).
        std::string what = e.what();
        const size_t cut = what.find("] ");
        if (cut != std::string::npos) what = what.substr(cut + 2);
        errors.push_back(src + ": " + EscapeForMessage(what, kMaxProblemBytes));
        return;
    }
    auto sprites = doc.is_object() ? doc.find("sprites") : doc.end();
    if (!doc.is_object() || sprites == doc.end() || !sprites->is_array()) {
        errors.push_back(src + ": expected {\"sprites\": [...]}");
        return;
    }
    for (size_t i = 0; i < sprites->size(); ++i) {
        try {
            out.push_back(ParseSprite((*sprites)[i], Index("sprites", i)));
        } catch (const BadData& e) {
            errors.push_back(src + ": " + e.path + ": " + e.problem);
        }
    }
}

// Replaces the set of known names, including those entered by Add, but leaves the old sprites in
// storage for refs that still point at them. Problems are logged and returned, and do not stop the
// load.
std::vector<std::string> SpriteLibrary::LoadFolder(const std::string& folder) {
    Library& lib = Lib();
    lib.byName.clear();
    lib.reportedUnknown.clear();
    // Set before reading, so a folder that is missing or broken is not read again on each lookup.
    lib.loaded = true;
    std::vector<std::string> errors;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // A data folder without sprites is fine (scenes that name one fail to load).
    if (ec && ec != std::errc::no_such_file_or_directory)
        errors.push_back(folder + ": cannot read the sprite folder (" + ec.message() + ")");
    // Directory order is unspecified; sorting makes the same file win a duplicate name on each
    // run.
    std::sort(files.begin(), files.end());
    // Each file parses on its own, several at once; they are then taken in name order,
    // so the outcome is that of reading them one after the other.
    struct FileResult {
        std::vector<std::unique_ptr<Sprite>> parsed;
        std::vector<std::string> errors;
    };
    // Sized before the threads start. Each file writes only to its own slot, so the slots need no
    // lock, but the vector must not grow while threads run.
    std::vector<FileResult> results(files.size());
    auto parseFile = [&files, &results](size_t i) {
        const std::string source = files[i].string();
        std::ifstream in(files[i], std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        // An empty file sets the fail bit on `text`, not on `in`, so it goes on to Parse as empty
        // text and is reported there.
        if (!in || in.bad()) {
            results[i].errors.push_back(source + ": cannot read the sprite file");
            return;
        }
        Parse(text.str(), source, results[i].parsed, results[i].errors);
    };
    std::atomic<size_t> next{0};
    auto work = [&next, &files, &parseFile] {
        // The atomic counter hands out each index once, so a thread that gets short files simply
        // takes more of them.
        for (size_t i = next++; i < files.size(); i = next++) parseFile(i);
    };
    // The calling thread works too, hence one helper fewer, with at most four threads in all. 10
    // files on 8 cores give min(10, 8, 4) - 1 = 3 helpers, and a single file gives none. With no
    // files nothing is subtracted, since 0 - 1 would wrap around. The inner maximum covers a core
    // count reported as 0.
    const size_t helpers = std::min<size_t>({files.size(), std::max(1u, std::thread::hardware_concurrency()), 4}) - (files.empty() ? 0 : 1);
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    // The results may be read only after all the threads have finished.
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string source = files[i].string();
        errors.insert(errors.end(), results[i].errors.begin(), results[i].errors.end());
        for (auto& s : results[i].parsed) {
            // A duplicate is reported against the later file and freed with its results.
            if (lib.byName.count(s->name)) {
                errors.push_back(source + ": sprite " + QuoteForMessage(s->name) + " is already defined; the first one is kept");
                continue;
            }
            // Entered before the move below, which leaves `s` empty.
            lib.byName.emplace(s->name, s.get());
            lib.storage.push_back(std::move(s));
        }
    }
    for (const std::string& e : errors) Log::Error(e);
    return errors;
}

// Returns null for an unknown name. The warning comes once per name until the next load clears the
// record, so a sprite looked up each frame does not flood the log; an empty name is not reported.
const Sprite* SpriteLibrary::Find(std::string_view name) {
    EnsureLoaded();
    Library& lib = Lib();
    auto it = lib.byName.find(name);
    if (it != lib.byName.end()) return it->second;
    if (!name.empty() && lib.reportedUnknown.emplace(name).second)
        Log::Warn("unknown sprite " + QuoteForMessage(name) + " (not in " + lib.root + "/sprites); it is not drawn");
    return nullptr;
}

const std::vector<std::string>& SpriteLibrary::Problems() {
    EnsureLoaded();
    return Lib().problems;
}

// Asks without the warning Find would log.
bool SpriteLibrary::Has(std::string_view name) {
    EnsureLoaded();
    return Lib().byName.count(name) > 0;
}

bool SpriteLibrary::Resolve(SpriteRef& ref) {
    if (ref.name.empty()) {
        ref.sprite = nullptr;
        return false;
    }
    // A ref that already matches its name skips the lookup, so it keeps its sprite even if the
    // name has since been reloaded or replaced. Changing `name` is what triggers a new search.
    if (ref.sprite && ref.sprite->name == ref.name) return true;
    ref.sprite = Find(ref.name);
    return ref.sprite != nullptr;
}

const Sprite* SpriteLibrary::Add(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    // Loading first matters: a load triggered by a later lookup would clear the name entered here.
    EnsureLoaded();
    Library& lib = Lib();
    const Sprite* added = sprite.get();
    // A sprite added in code takes over an existing name, whereas among files the first one wins.
    // The sprite it displaces stays in storage.
    lib.byName.insert_or_assign(sprite->name, added);
    lib.storage.push_back(std::move(sprite));
    return added;
}

// The names come out sorted, since the map keeps them in order.
std::vector<std::string> SpriteLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, sprite] : Lib().byName) names.push_back(name);
    return names;
}

}  // namespace hy

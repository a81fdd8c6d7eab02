// Vector sprites, tessellation, draw order and the frame's layout, all without a window.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/register.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/render/draw_list.h"
#include "platform/render/geometry.h"
#include "platform/render/render.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the path from sprite data to draw commands, then two stand-alone helpers, the URL filter
// and the content bands. The sprite tests load the shipped files and feed faulty text to the
// parser; the geometry tests compare mesh areas with areas worked out by hand. The render tests
// build small scenes in code and read back the draw order, the pixel positions and the command
// list. Component registration, the sprite library, the data root and the canvas size are static
// state that outlives a single test, so a test sets what it needs before using it.
const std::string kData = std::string(HAULYARD_SOURCE_DIR) + "/data";

// A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Collects the names of a component's sprite fields.
class SpriteFieldNames : public hy::Fields {
public:
    std::set<std::string> names;
    // The type of a described field picks the overload, so the empty ones below filter out
    // whatever isn't a sprite or a list of sprites.
    void Field(const char* n, hy::SpriteRef&) override { names.insert(n); }
    // A list is recorded once under its field name, so the reader of the data must accept an array
    // as well as a single string.
    void Field(const char* n, std::vector<hy::SpriteRef>&) override { names.insert(n); }
    void Field(const char*, bool&) override {}
    void Field(const char*, int32_t&) override {}
    void Field(const char*, float&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, hy::Vec2&) override {}
    void Field(const char*, hy::Vec3&) override {}
    void Field(const char*, hy::Color&) override {}
    void Field(const char*, hy::AudioRef&) override {}
    void Field(const char*, hy::BoundHandler&) override {}
    void Field(const char*, hy::Ref<hy::GameObject>&) override {}
    void Field(const char*, std::vector<int32_t>&) override {}
    void Field(const char*, std::vector<float>&) override {}
    void Field(const char*, std::vector<std::string>&) override {}
    void Field(const char*, std::vector<hy::Vec2>&) override {}
    void Field(const char*, std::vector<hy::Ref<hy::GameObject>>&) override {}
    void ComponentRef(const char*, const std::function<bool(hy::Component*)>&) override {}
    void ComponentRefList(const char*, const std::function<void(size_t)>&,
                          const std::function<bool(size_t, hy::Component*)>&) override {}
};

// Creates a throwaway component and lets it describe itself, so the names come from the
// component's own code rather than from a list kept here. A type the registry can't create gives
// an empty set.
std::set<std::string> SpriteFieldsOf(const std::string& type) {
    auto c = hy::ComponentRegistry::Create(type);
    SpriteFieldNames f;
    if (c) c->Describe(f);
    return f.names;
}

/// Every sprite name a scene or prefab file gives to a sprite field.
void CollectSpriteNames(const json& j, std::vector<std::string>& out) {
    // Looks up just the sprite fields of the given type, so other strings in the data, such as
    // object names or texts, are not taken for sprites. Fields the data leaves out are skipped.
    auto take = [&](const std::string& type, const json& fields) {
        for (const std::string& field : SpriteFieldsOf(type)) {
            auto it = fields.find(field);
            if (it == fields.end()) continue;
            if (it->is_string()) out.push_back(it->get<std::string>());
            if (it->is_array())
                for (const json& v : *it)
                    if (v.is_string()) out.push_back(v.get<std::string>());
        }
    };
    if (j.is_object()) {
        // An object with a "type" string is read as a component whose fields lie beside that key.
        if (auto t = j.find("type"); t != j.end() && t->is_string()) take(t->get<std::string>(), j);
        if (auto s = j.find("set"); s != j.end() && s->is_object())
            for (auto it = s->begin(); it != s->end(); ++it) {
                // The component type is the part after the last slash: "Body/Wheel/SpriteRenderer"
                // gives "SpriteRenderer". Without a slash rfind returns npos, and npos + 1 wraps
                // to 0, so the whole key is used.
                const std::string key = it.key();
                take(key.substr(key.rfind('/') + 1), it.value());
            }
        // Descends into each member whatever its key, so components nested at any depth are found.
        for (const auto& [k, v] : j.items()) CollectSpriteNames(v, out);
    } else if (j.is_array()) {
        for (const json& v : j) CollectSpriteNames(v, out);
    }
}

TEST(Sprites, ShippedSpritesLoadAndEverySpriteTheDataNamesExists) {
    // Registration has to come first: SpriteFieldsOf finds no fields for a type the registry
    // doesn't know, and the check of the used names would then pass without comparing anything.
    hy::RegisterPlatformComponents();
    game::RegisterGameComponents();
    const std::vector<std::string> errors = hy::SpriteLibrary::LoadFolder(kData + "/sprites");
    // The message is evaluated just when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    hy::SceneLoader::SetDataRoot(kData);
    const std::vector<std::string> names = hy::SpriteLibrary::Names();
    // Stops here on an empty library, because the loop below would otherwise pass without looking
    // at a sprite.
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names) {
        const hy::Sprite* s = hy::SpriteLibrary::Find(n);
        ASSERT_NE(s, nullptr) << n;
        // Three indices are one triangle, the least that can show anything.
        EXPECT_GE(s->Level(0).indices.size(), 3u) << n;
        EXPECT_GT(s->Size().x, 0.0f) << n;
    }
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::directory_iterator(kData + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::vector<std::string> used;
            // The false argument turns exceptions off. Malformed text becomes a discarded value,
            // neither object nor array, and so adds no names.
            CollectSpriteNames(json::parse(ReadFile(entry.path()), nullptr, false), used);
            for (const std::string& n : used)
                EXPECT_TRUE(std::find(names.begin(), names.end(), n) != names.end())
                    << entry.path().filename().string() << " names sprite '" << n << "', which no sprite file defines";
        }
    }
}

TEST(Sprites, BadSpritesAreReportedWithFileAndPlaceAndSkipped) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text holds a single fault, and the loop expects exactly one error and no sprite for it.
    // In the parse error case the text is 13 characters long, so the parser meets the end of input
    // at column 14.
    const Case cases[] = {
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "circle", "radius": -1, "fill": "#ffffff"}]}]})",
         "sprites[0].shapes[0].radius: must be positive"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "box", "size": [1, 1], "fill": "#ggg000"}]}]})",
         "sprites[0].shapes[0].fill: colour '#ggg000'"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "polygon", "points": [[0, 0], [1, 0]], "fill": "#fff000"}]}]})",
         "sprites[0].shapes[0].points: expected 3 to"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "star", "fill": "#ffffff"}]}]})",
         "sprites[0].shapes[0].type: unknown shape type 'star'"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "box", "size": [1, 1], "fil": "#ffffff"}]}]})",
         "sprites[0].shapes[0]: unknown key 'fil'"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "box", "size": [1, 1]}]}]})", "needs 'fill' or 'outline'"},
        {R"({"sprites": [{"shapes": []}]})", "sprites[0]: missing 'name'"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "circle", "radius": 1e30, "fill": "#ffffff"}]}]})",
         "number out of range"},
        {R"({"sprites": [)", "test.json: parse error at line 1, column 14"},
        {R"([1, 2])", "expected {\"sprites\": [...]}"},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<hy::Sprite>> out;
        std::vector<std::string> errors;
        hy::SpriteLibrary::Parse(c.text, "test.json", out, errors);
        EXPECT_TRUE(out.empty()) << c.text;
        // An assertion rather than an expectation, because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        // rfind with start position 0 can match just at the beginning, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind("test.json: ", 0), 0u) << errors[0];
    }
    // A bad sprite does not take the good ones of its file with it.
    std::vector<std::unique_ptr<hy::Sprite>> out;
    std::vector<std::string> errors;
    hy::SpriteLibrary::Parse(R"({"sprites": [{"name": "bad", "shapes": [{"type": "box", "fill": "#ffffff"}]},
                                             {"name": "good", "shapes": [{"type": "box", "size": [2, 1], "fill": "#ffffff"}]}]})",
                             "test.json", out, errors);
    // The first box has no size and is dropped with one error, while the second still comes
    // through.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->name, "good");
    EXPECT_EQ(errors.size(), 1u);
}

// SignedArea2 gives twice the area, with a sign that depends on the direction of the points.
// Halving it and dropping the sign makes both listings of the L come out as 3.
float PolygonArea(const std::vector<hy::Vec2>& p) { return std::fabs(hy::gfx::SignedArea2(p)) * 0.5f; }

// Compares the summed triangle area with the polygon's own. A triangle laid across a notch makes
// the sum too large, a missing one too small: the U must give 4 x 3 - 2 x 2 = 8, not 12.
TEST(Geometry, TriangulationCoversConcavePolygonsExactly) {
    const std::vector<std::vector<hy::Vec2>> polygons = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},                          // L, counter-clockwise
        {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}},                          // the same, clockwise
        {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},          // U
        {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},                  // with a straight-edge vertex
        {{0, 1}, {0.9f, 1.2f}, {1.3f, 2}, {1.6f, 1.2f}, {2.6f, 1}, {1.8f, 0.4f},  // star-like
         {2, -0.6f}, {1.3f, -0.1f}, {0.6f, -0.6f}, {0.8f, 0.4f}},
    };
    for (const auto& poly : polygons) {
        std::vector<uint32_t> tris;
        EXPECT_TRUE(hy::gfx::Triangulate(poly, tris));
        hy::gfx::Mesh m;
        // Vertices go in polygon order, so the indices from Triangulate, which count polygon
        // points, fit the mesh unchanged.
        for (hy::Vec2 p : poly) m.Add(p, {});
        m.indices = tris;
        EXPECT_NEAR(m.Area(), PolygonArea(poly), 1e-4f);
        // Every triangle comes out counter-clockwise: none is flipped over the outside.
        for (size_t i = 0; i < tris.size(); i += 3) {
            std::vector<hy::Vec2> t = {poly[tris[i]], poly[tris[i + 1]], poly[tris[i + 2]]};
            // The strict comparison also rules out triangles without area, which the vertex in the
            // middle of a straight edge could produce. The clockwise L must come out
            // counter-clockwise too.
            EXPECT_GT(hy::gfx::SignedArea2(t), 0.0f);
        }
    }
}

TEST(Geometry, OutlinedShapesKeepTheirOutline) {
    // A filled, outlined box covers exactly its own area (the outline lies inside it);
    // the fringe vertices only move at draw time.
    hy::gfx::Mesh m;
    hy::gfx::FillStyle style;
    style.outlineWidth = 0.1f;
    hy::gfx::AddContour(m, hy::gfx::RoundedBoxContour({0, 0}, {2, 1}, 0.0f, 0.0f, 1), style);
    EXPECT_NEAR(m.Area(), 2.0f, 1e-4f);
    float maxX = 0.0f;
    for (const auto& v : m.vertices) maxX = std::max(maxX, v.pos.x);
    // The box is 2 wide around the origin, so its right edge is at 1. An outline drawn outwards
    // would push this to 1.1.
    EXPECT_FLOAT_EQ(maxX, 1.0f);
    // A soft shape's fade straddles its edge, so its area grows by half the fade all round.
    hy::gfx::Mesh soft;
    // The style is used again, so the outline is switched off to measure the fade alone.
    style.outlineWidth = 0.0f;
    style.soft = 0.2f;
    hy::gfx::AddContour(soft, hy::gfx::RoundedBoxContour({0, 0}, {2, 1}, 0.0f, 0.0f, 1), style);
    // Half of the 0.2 fade lies outside each edge, which adds 0.1 per side: 2 x 1 becomes 2.2 x
    // 1.2 = 2.64.
    EXPECT_NEAR(soft.Area(), 2.2f * 1.2f, 1e-3f);
}

TEST(Sprites, SmallDrawingsUseCoarserMeshesThatKeepTheShape) {
    // A circle drawn 20 px wide needs a couple of dozen segments, not the ones for 200 px.
    EXPECT_GE(hy::gfx::SegmentsForPixels(20.0f), 16);
    EXPECT_LE(hy::gfx::SegmentsForPixels(20.0f), 24);
    // This and the next line pin the limits: tiny circles still get 8 segments and huge ones stop
    // at 96.
    EXPECT_EQ(hy::gfx::SegmentsForPixels(0.5f), 8);
    EXPECT_EQ(hy::gfx::SegmentsForPixels(1e6f), 96);
    std::vector<std::unique_ptr<hy::Sprite>> out;
    std::vector<std::string> errors;
    hy::SpriteLibrary::Parse(R"({"sprites": [{"name": "disc", "shapes": [
                                 {"type": "circle", "radius": 1, "fill": "#ffffff", "outline": "#000000"}]}]})",
                             "test.json", out, errors);
    ASSERT_EQ(out.size(), 1u) << (errors.empty() ? "" : errors[0]);
    const hy::Sprite& disc = *out[0];
    const hy::gfx::Mesh* finer = &disc.Level(0);
    for (int k = 1; k <= hy::Sprite::kCoarserLevels; ++k) {
        const hy::gfx::Mesh& m = disc.Level(k);
        // Each level must be strictly smaller than the one before it, or keeping it would save
        // nothing.
        EXPECT_LT(m.indices.size(), finer->indices.size());
        EXPECT_NEAR(m.Area(), 3.14159f, 0.05f);  // the coarsest still within 1.5 % of the disc
        finer = &m;
    }
    // Compares addresses, so MeshFor must return the stored mesh itself and not a copy. The next
    // lines test the boundaries: exactly the detail scale still gets level 0, exactly the first
    // coarser scale gets level 1, and a very small scale gets the coarsest.
    EXPECT_EQ(&disc.MeshFor(1000.0f), &disc.Level(0));
    EXPECT_EQ(&disc.MeshFor(hy::gfx::kDetailPixelsPerUnit), &disc.Level(0));
    EXPECT_EQ(&disc.MeshFor(hy::Sprite::CoarserPixelsPerUnit(0)), &disc.Level(1));
    EXPECT_EQ(&disc.MeshFor(1.0f), &disc.Level(hy::Sprite::kCoarserLevels));
    // The diameter for radius 1 is 2, with some room because a circle made of straight segments
    // can fall slightly short.
    EXPECT_NEAR(disc.Size().x, 2.0f, 0.05f);
}

TEST(Render, WorldDrawOrderIsQueueThenSortingOrderThenSceneOrder) {
    hy::Scene scene("order");
    auto add = [&](const char* name, int queue, int order) {
        auto* sr = scene.CreateObject(name)->AddComponent<hy::SpriteRenderer>();
        sr->renderQueue = queue;
        sr->sortingOrder = order;
        return sr;
    };
    auto* front = add("front", 3000, 5);
    auto* sceneFirst = add("sceneFirst", 3000, 0);
    auto* background = add("background", 2000, 9);
    auto* sceneSecond = add("sceneSecond", 3000, 0);
    auto* behind = add("behind", 3000, -10);
    auto* masked = add("masked", 2002, 0);
    // The line strip sets no queue of its own. Its place between the sprites of order 0 and 5
    // shows that it sorts among those of queue 3000.
    auto* wire = scene.CreateObject("wire")->AddComponent<hy::LineStrip>();
    wire->sortingOrder = 1;
    // Queue 1000 would put this object and the next one at the front, so their absence from the
    // result shows that inactive objects and disabled components are left out.
    auto* hidden = add("hidden", 1000, 0);
    hidden->gameObject()->SetActive(false);
    auto* off = add("off", 1000, 0);
    off->SetEnabled(false);
    scene.AwakeAll();
    // The queue outweighs the order: background has order 9 but comes first with queue 2000, then
    // masked with 2002. Within 3000 the orders run -10, 0, 0, 1, 5, and the two zeros keep the
    // order in which they were created.
    const std::vector<hy::Component*> expected = {background, masked, behind, sceneFirst, sceneSecond, wire, front};
    EXPECT_EQ(hy::gfx::WorldDrawOrder(scene), expected);
}

TEST(Render, CameraMapsWorldToPixels) {
    hy::Scene scene("cam");
    hy::GameObject* o = scene.CreateObject("Main Camera");
    o->transform().SetPosition(hy::Vec3(10, 2, -10));
    auto* cam = o->AddComponent<hy::Camera>();
    cam->orthographicSize = 5;  // 10 units high: 72 pixels per unit at 720
    // The point lies 1 unit right of the camera and 2 above it, so it lands 72 pixels right of the
    // centre and 144 up. Screen y grows downwards, hence the subtraction: (712, 216).
    const hy::Vec2 p = cam->WorldToScreen({11, 4}, 1280, 720);
    EXPECT_FLOAT_EQ(p.x, 640 + 72);
    EXPECT_FLOAT_EQ(p.y, 360 - 144);
    const hy::Vec2 back = cam->ScreenToWorld(p, 1280, 720);
    EXPECT_NEAR(back.x, 11, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST(Render, FrameDrawsTheWorldUnderTheCanvasAndPlacesText) {
    hy::SceneLoader::SetDataRoot(kData);
    hy::Scene scene("frame");
    scene.CreateObject("Main Camera")->AddComponent<hy::Camera>();
    hy::GameObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<hy::Canvas>();
    hy::GameObject* label = scene.CreateObject("label", canvasObj);
    auto* rt = label->AddComponent<hy::RectTransform>();
    // Anchors and pivot all sit at the parent's top left corner. Canvas y grows upwards, so the
    // position (20, -20) means 20 right of that corner and 20 below it.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {20, -20};
    rt->sizeDelta = {400, 100};
    label->AddComponent<hy::Image>()->color = {0, 0, 0, 0.5f};
    auto* text = label->AddComponent<hy::Text>();
    text->text = "Hello";
    text->alignment = hy::TextAlign::UpperLeft;
    scene.AwakeAll();

    // Twice the screen size must give the same layout at twice the scale: the text moves from (20,
    // 20) to (40, 40).
    for (int scale = 1; scale <= 2; ++scale) {
        hy::gfx::DrawList list;
        hy::gfx::BuildFrame(scene, 1280 * scale, 720 * scale, list);
        // Guards front() and back() below, and leaves room for at least one triangle command
        // besides the text.
        ASSERT_GE(list.commands.size(), 2u);
        // Sky and panel triangles first, the text last, at the panel's corner, scaled.
        EXPECT_EQ(list.commands.front().kind, hy::gfx::DrawCommand::Kind::Triangles);
        const hy::gfx::DrawCommand& last = list.commands.back();
        ASSERT_EQ(last.kind, hy::gfx::DrawCommand::Kind::Text);
        EXPECT_EQ(last.text.text, "Hello");
        // The test sets no font size, so 28 is the one a Text starts with; at scale 2 it becomes
        // 56.
        EXPECT_EQ(last.text.px, 28 * scale);
        EXPECT_FLOAT_EQ(last.text.x, 20.0f * scale);
        EXPECT_FLOAT_EQ(last.text.y, 20.0f * scale);
    }
    // The canvas size is static and the last frame built was 2560 x 1440, so the usual size is put
    // back for later tests.
    hy::Canvas::SetScreenSize(1280, 720);
}

TEST(Urls, OnlyWebAndStoreUrlsOpen) {
    struct Case {
        const char* url;
        const char* opened;  // nullptr: refused
    };
    // Web addresses pass unchanged whatever the case of their scheme, and a store link with a
    // plain package id becomes the store's web page. Refused are other schemes, a store search, an
    // id with other characters, a missing host, spaces and line breaks, text before the scheme and
    // the empty string.
    const Case cases[] = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"HTTP://example.com/a?b=c", "HTTP://example.com/a?b=c"},
        {"market://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        {"market://details?id=com.example;rm", nullptr},
        {"market://search?q=x", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://example.com/a b", nullptr},
        {"https://example.com/\n--help", nullptr},
        {"https:///nohost", nullptr},
        {"-https://example.com", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string out, error;
        const bool ok = hy::DesktopUrl(c.url, out, error);
        EXPECT_EQ(ok, c.opened != nullptr) << c.url;
        // The output is compared just for accepted addresses. A refusal must come with an error
        // text instead.
        if (c.opened) EXPECT_EQ(out, c.opened);
        else EXPECT_FALSE(error.empty()) << c.url;
    }
    std::string out, error;
    // Scheme, host and characters are all acceptable here, so the length of 3020 characters is
    // what gets it refused.
    EXPECT_FALSE(hy::DesktopUrl("https://example.com/" + std::string(3000, 'a'), out, error));
}

}  // namespace

namespace content_bands {

// Twice the signed area of the triangle a, b, c: (0, 0), (1, 0), (0, 1) gives 1. The sign tells on
// which side of the line ab the point c lies, and 0 means on that line.
float Cross(hy::Vec2 a, hy::Vec2 b, hy::Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Works for either winding, because a point is outside just when the three signs disagree. A zero
// counts for neither side, so points on an edge or corner are inside, which lets a band end
// exactly where the drawing does.
bool InTriangle(hy::Vec2 p, hy::Vec2 a, hy::Vec2 b, hy::Vec2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

TEST(ContentBands, CoverEveryDrawnTexelAndMeetWithoutCracks) {
    // A hill with clear sky above it and a cloud alone in a corner, 640 x 320 texels,
    // placed at (100, 50) as on an atlas page.
    const hy::Vec2 at{100.0f, 50.0f};
    hy::gfx::Mesh mesh;
    const hy::Color c{1, 1, 1, 1};
    const std::vector<std::array<hy::Vec2, 3>> drawn = {
        {hy::Vec2{0, 320}, hy::Vec2{640, 320}, hy::Vec2{330, 90}},
        {hy::Vec2{20, 10}, hy::Vec2{120, 14}, hy::Vec2{60, 60}},
    };
    // The shapes are written relative to the picture's corner and moved by the offset here, so
    // that ContentBands has to take the offset out again.
    for (const auto& t : drawn) mesh.Tri(mesh.Add(t[0] + at, c), mesh.Add(t[1] + at, c), mesh.Add(t[2] + at, c));
    hy::gfx::DrawList tris;
    tris.AddMesh(mesh, {}, c, 0.0f);
    std::vector<hy::Vec2> points;
    std::vector<int> indices;
    hy::gfx::ContentBands(tris, at.x, at.y, 640, 320, 32, points, indices);
    // Empty indices mean that the picture is drawn whole, as the last case of this test shows.
    // Here there is clear space to save, so bands must come back.
    ASSERT_FALSE(indices.empty()) << "the sky above the hill is left out";

    double area = 0.0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const float a = Cross(points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
        EXPECT_NE(a, 0.0f) << "no empty triangles";
        area += std::fabs(a) * 0.5;
    }
    // The limit is 163840 of 204800 square texels. The two shapes cover about 76000, so the bands
    // may be loose but must leave out a fifth of the picture.
    EXPECT_LT(area, 0.8 * 640 * 320);

    // Every texel the drawing touches is inside the bands.
    for (const auto& t : drawn)
        for (float u = 0; u <= 1.0f; u += 0.05f)
            for (float v = 0; u + v <= 1.0f; v += 0.05f) {
                // With u and v from 0 and u + v at most 1, the sum stays within the triangle, so
                // the steps of 0.05 sample its edges as well as its inside. The offset is missing
                // on purpose: the returned points are relative to the picture's corner.
                const hy::Vec2 p = t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * v;
                bool inside = false;
                for (size_t i = 0; i < indices.size() && !inside; i += 3)
                    inside = InTriangle(p, points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
                EXPECT_TRUE(inside) << "drawn texel (" << p.x << ", " << p.y << ") left out";
            }

    // No point of one triangle lies inside another's edge: such a joint leaves pixels
    // uncovered once the corners are mapped to the screen and rounded.
    for (size_t i = 0; i < indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            // The remainder closes the loop: the edge from corner 2 leads back to corner 0.
            const hy::Vec2 a = points[indices[i + e]], b = points[indices[i + (e + 1) % 3]];
            for (const hy::Vec2& p : points) {
                // Corners are compared by position, since neighbouring triangles may list the same
                // point twice. Points off the edge's line are skipped too.
                if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || Cross(a, b, p) != 0.0f) continue;
                // The dot product places p along the edge, from 0 at a to length2 at b. For an
                // edge from (0, 0) to (4, 0) the point (1, 0) gives 4 of 16 and fails, while (5,
                // 0) gives 20 and lies beyond the end.
                const float along = (p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y);
                const float length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
                EXPECT_FALSE(along > 0.0f && along < length2)
                    << "point (" << p.x << ", " << p.y << ") on the edge (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y << ")";
            }
        }

    // A drawing that fills its picture is drawn whole.
    hy::gfx::Mesh full;
    full.Tri(full.Add(at, c), full.Add(at + hy::Vec2{640, 0}, c), full.Add(at + hy::Vec2{640, 320}, c));
    // Vertices 0 and 2 are the two ends of the diagonal, whether the arguments above are evaluated
    // from left to right or from right to left, so this triangle completes the rectangle.
    full.Tri(0, 2, full.Add(at + hy::Vec2{0, 320}, c));
    hy::gfx::DrawList fullTris;
    fullTris.AddMesh(full, {}, c, 0.0f);
    // Both vectors still hold the bands of the hill, so the check below also shows that the call
    // clears old indices.
    hy::gfx::ContentBands(fullTris, at.x, at.y, 640, 320, 32, points, indices);
    EXPECT_TRUE(indices.empty());
}

}  // namespace content_bands

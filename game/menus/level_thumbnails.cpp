#include "game/menus/level_thumbnails.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "game/hud/overview.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_list.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

// The picture is drawn at this many pixels and kept as a sprite of 16 x 9 units.
constexpr int kPixelsW = 320, kPixelsH = 180;
constexpr float kUnitsW = 16.0f, kUnitsH = 9.0f;
// A corner of a triangle being clipped: pixels and colour.
struct ClipVertex {
    float x, y;
    hy::Color c;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
            hy::Color{a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
                      a.c.a + (b.c.a - a.c.a) * t}};
}

// The part of a polygon on the inner side of one edge of the picture (Sutherland-Hodgman).
std::vector<ClipVertex> ClipEdge(const std::vector<ClipVertex>& in, int axis, float limit, bool keepBelow) {
    std::vector<ClipVertex> out;
    auto inside = [&](const ClipVertex& v) {
        const float c = axis == 0 ? v.x : v.y;
        return keepBelow ? c <= limit : c >= limit;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % in.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            const float ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
            out.push_back(Lerp(a, b, (limit - ca) / (cb - ca)));
        }
    }
    return out;
}

// Appends the part of triangle abc inside the picture, mapped to sprite units.
void AddClipped(hy::gfx::Mesh& mesh, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    std::vector<ClipVertex> poly{a, b, c};
    poly = ClipEdge(poly, 0, 0.0f, false);
    poly = ClipEdge(poly, 0, static_cast<float>(kPixelsW), true);
    poly = ClipEdge(poly, 1, 0.0f, false);
    poly = ClipEdge(poly, 1, static_cast<float>(kPixelsH), true);
    if (poly.size() < 3) return;
    const float sx = kUnitsW / kPixelsW, sy = kUnitsH / kPixelsH;
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (const ClipVertex& v : poly) mesh.Add({v.x * sx - kUnitsW / 2, kUnitsH / 2 - v.y * sy}, v.c);
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) mesh.Tri(first, first + i, first + i + 1);
}

// The overview frames a level by its ground (its chain colliders).
bool HasGround(hy::Scene& scene) {
    for (hy::GameObject* go : scene.objects())
        if (go->activeInHierarchy() && go->GetComponent<hy::ChainCollider>()) return true;
    return false;
}

std::unique_ptr<hy::Scene> LoadScene(const std::string& scene) {
    std::string error;
    auto loaded = hy::SceneLoader::Load(scene, error);
    if (!loaded) hy::Log::Warn("levels menu: no picture of " + scene + ": " + error);
    return loaded;
}

}  // namespace

const hy::Sprite* LevelThumbnail(const std::string& scene) {
    // Level data does not change while the game runs: one picture a level and run.
    static std::map<std::string, const hy::Sprite*> made;
    if (auto it = made.find(scene); it != made.end()) return it->second;
    const hy::Sprite*& picture = made[scene];

    auto loaded = LoadScene(scene);
    hy::Camera* camera = loaded ? hy::gfx::MainCamera(*loaded) : nullptr;
    if (!loaded || !camera) return picture;
    // The level overview's framing: the whole level, as authors see it, from its ground.
    if (!HasGround(*loaded)) {
        hy::Log::Warn("levels menu: no picture of " + scene + ": it has no ground to frame");
        return picture;
    }
    FrameWholeLevel(*loaded, kUnitsW / kUnitsH);
    // The HUD and dialogs stay out of the picture.
    for (hy::GameObject* go : loaded->objects())
        if (auto* canvas = go->GetComponent<hy::Canvas>()) canvas->SetEnabled(false);

    hy::gfx::DrawList list;
    hy::gfx::BuildFrame(*loaded, kPixelsW, kPixelsH, list);

    auto sprite = std::make_unique<hy::Sprite>();
    sprite->name = "level-picture-" + scene;
    sprite->givenCenter = hy::Vec2{0, 0};
    sprite->givenSize = hy::Vec2{kUnitsW, kUnitsH};
    hy::gfx::Mesh mesh;
    // The frame's triangles, cut to the picture: the ground and the hills reach far
    // beyond it.
    auto corner = [&list](int index) {
        const hy::gfx::ScreenVertex& v = list.vertices[static_cast<size_t>(index)];
        return ClipVertex{v.x, v.y, hy::Color{v.r / 255.0f, v.g / 255.0f, v.b / 255.0f, v.a / 255.0f}};
    };
    for (const hy::gfx::DrawCommand& cmd : list.commands) {
        if (cmd.kind != hy::gfx::DrawCommand::Kind::Triangles) continue;
        for (uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3)
            AddClipped(mesh, corner(list.indices[i]), corner(list.indices[i + 1]), corner(list.indices[i + 2]));
    }
    sprite->Keep(0, std::move(mesh));  // one mesh for every size it is drawn at
    picture = hy::SpriteLibrary::Add(std::move(sprite));
    return picture;
}

}  // namespace game

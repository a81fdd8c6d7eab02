/*
 * Lists the scene fields of the camera, sprite, line strip and terrain components and does their
 * small geometry. Both camera mappings share the scale from PixelsPerUnit, so they undo each other
 * for the same w and h. Terrain stores no points: each call reads the collider afresh.
 */
#include "platform/render/render.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace hy {

void Camera::Describe(Fields& f) {
    f.Field("orthographicSize", orthographicSize);
    f.Field("backgroundColor", backgroundColor);
    f.Field("skyTopColor", skyTopColor);
    f.Field("gradient", gradient);
}

Camera* Camera::Main() {
    Scene* scene = Scene::Running();
    return scene ? gfx::MainCamera(*scene) : nullptr;
}

float Camera::PixelsPerUnit(int h) const {
    // The view is twice orthographicSize high: size 5 on 1000 pixels gives 100 pixels per unit.
    // The floor keeps a zero or negative size from dividing by zero or flipping the view.
    return static_cast<float>(h) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec2 Camera::WorldToScreen(Vec2 world, int w, int h) const {
    const Vec2 eye = transform().Position().xy();
    const float ppu = PixelsPerUnit(h);
    // Screen y grows downwards, so the world's y offset is subtracted.
    return {static_cast<float>(w) * 0.5f + (world.x - eye.x) * ppu, static_cast<float>(h) * 0.5f - (world.y - eye.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen, int w, int h) const {
    const Vec2 eye = transform().Position().xy();
    const float ppu = PixelsPerUnit(h);
    return {eye.x + (screen.x - static_cast<float>(w) * 0.5f) / ppu, eye.y - (screen.y - static_cast<float>(h) * 0.5f) / ppu};
}

void SpriteRenderer::Describe(Fields& f) {
    f.Field("sprite", sprite);
    f.Field("color", color);
    f.Field("flipX", flipX);
    f.Field("flipY", flipY);
    f.Field("sortingOrder", sortingOrder);
    f.Field("renderQueue", renderQueue);
    f.Field("size", size);
}

void SpriteRenderer::SetSprite(const SpriteRef& s) {
    sprite = s;
    SpriteLibrary::Resolve(sprite);
}

void LineStrip::Describe(Fields& f) {
    f.Field("points", points);
    f.Field("width", width);
    f.Field("color", color);
    f.Field("useWorldSpace", useWorldSpace);
    f.Field("sortingOrder", sortingOrder);
    f.Field("renderQueue", renderQueue);
}

void LineStrip::SetPosition(size_t index, Vec2 p) {
    // New slots up to index are filled with p: index 3 on a one-point strip sets points 1 to 3.
    if (index >= points.size()) points.resize(index + 1, p);
    points[index] = p;
}

void Terrain::Describe(Fields& f) {
    f.Field("chain", chain);
    f.Field("first", first);
    f.Field("last", last);
    f.Field("closed", closed);
    f.Field("fill", fill);
    f.Field("top", top);
    f.Field("topWidth", topWidth);
    f.Field("bottom", bottom);
    f.Field("sortingOrder", sortingOrder);
    f.Field("renderQueue", renderQueue);
}

std::vector<Vec2> Terrain::WorldPoints() const {
    const ChainCollider* c = chain ? chain.Get() : gameObject()->GetComponent<ChainCollider>();
    std::vector<Vec2> out;
    if (!c || c->points.empty()) return out;
    const int32_t n = static_cast<int32_t>(c->points.size());
    const int32_t from = std::clamp(first, 0, n - 1);
    // With 10 points and first 4, a last of -1 gives 4 to 9; a last of 2 is raised to 4, and that
    // lone point is cleared below.
    const int32_t to = last < 0 ? n - 1 : std::clamp(last, from, n - 1);
    const Transform& t = c->transform();
    // The offset is added in local space, so the transform applies to it too.
    for (int32_t i = from; i <= to; ++i) out.push_back(t.TransformPoint(c->points[static_cast<size_t>(i)] + c->offset));
    if (out.size() < 2) out.clear();
    return out;
}

}  // namespace hy

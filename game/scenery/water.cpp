/*
 * Simulates a pond whose wave height is a function of x and a count of physics steps. Drawing and
 * buoyancy both read WaveAt, so bodies float on the surface that is seen. OnCreate fits the
 * trigger box, OnPhysicsStep advances the count, OnTriggerStay passes what Submerged measures into
 * forces, and OnFrame rewrites the line points.
 */
#include "game/scenery/water.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace game {
namespace {

constexpr int kSamples = 5;  // per axis

}  // namespace

void WaterScript::Describe(hy::Fields& f) {
    f.Field("Width", Width);
    f.Field("Depth", Depth);
    f.Field("WaveHeight", WaveHeight);
    f.Field("WaveLength", WaveLength);
    f.Field("WaveSpeed", WaveSpeed);
    f.Field("Density", Density);
    f.Field("Drag", Drag);
    f.Field("AngularDrag", AngularDrag);
    f.Field("Body", Body);
    f.Field("Front", Front);
    f.Field("Surface", Surface);
    f.Field("SurfacePoints", SurfacePoints);
}

void WaterScript::OnCreate() {
    if (auto* box = gameObject()->GetComponent<hy::BoxCollider>()) {
        // With Depth 2 and WaveHeight 0.06, above is 0.22: the box is 2.22 high with its centre at
        // -0.89, so it spans -2 to +0.22 around the still surface.
        const float above = 2.0f * std::fabs(WaveHeight) + 0.1f;
        box->isTrigger = true;
        box->size = {Width, Depth + above};
        box->offset = {0.0f, (above - Depth) * 0.5f};
        box->MarkDirty();
    }
}

void WaterScript::OnStart() {
    steps_ = 0;
    DrawBands();
}

void WaterScript::OnPhysicsStep() { ++steps_; }

float WaterScript::WaveAt(float localX) const {
    if (WaveLength <= 0.0f) return 0.0f;
    // Time comes from whole steps in double, so no rounding error builds up from adding small
    // intervals.
    const double t = static_cast<double>(steps_) * hy::Time::fixedDeltaTime;
    // Two waves of different lengths, so the surface never looks like one sine.
    const double k = 2.0 * hy::kPi / WaveLength;
    const double a = std::sin(k * (localX - WaveSpeed * t));
    // This wave runs the opposite way at 0.7 of the speed. The weights 0.7 and 0.3 add up to 1, so
    // the sum stays within WaveHeight.
    const double b = std::sin(k * 0.43 * (localX + WaveSpeed * 0.7 * t) + 1.3);
    return WaveHeight * static_cast<float>(0.7 * a + 0.3 * b);
}

float WaterScript::SurfaceHeight(float worldX) const {
    const hy::Vec3 p = transform().Position();
    return p.y + WaveAt(worldX - p.x);
}

bool WaterScript::Submerged(const hy::Collider& c, float& area, hy::Vec2& centre) const {
    hy::Vec2 min, max;
    if (!c.WorldBounds(min, max)) return false;
    const hy::Vec3 here = transform().Position();
    const float left = here.x - Width * 0.5f, right = here.x + Width * 0.5f, bottom = here.y - Depth;
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0.0f || h <= 0.0f) return false;
    int count = 0;
    hy::Vec2 sum{};
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            // The half offset puts samples at cell centres, 10%, 30%, 50%, 70% and 90% across the
            // bounds, not on the edges.
            const hy::Vec2 s{min.x + w * (static_cast<float>(i) + 0.5f) / kSamples,
                             min.y + h * (static_cast<float>(j) + 0.5f) / kSamples};
            if (s.x < left || s.x > right || s.y < bottom || s.y > SurfaceHeight(s.x)) continue;
            if (!c.OverlapPoint(s)) continue;
            ++count;
            sum += s;
        }
    }
    // Leaves before the division below; area and centre keep the caller's values.
    if (count == 0) return false;
    // Each hit stands for 1/25 of the bounds: 15 hits on a 1 x 1 m crate give 0.6.
    area = w * h * static_cast<float>(count) / (kSamples * kSamples);
    centre = sum * (1.0f / static_cast<float>(count));
    return true;
}

void WaterScript::OnTriggerStay(hy::Collider& other) {
    if (other.isTrigger) return;
    hy::Rigidbody* rb = other.attachedRigidbody();
    if (!rb || rb->bodyType() != hy::BodyType::Dynamic) return;
    float area = 0.0f;
    hy::Vec2 centre;
    if (!Submerged(other, area, centre)) return;
    const float g = std::fabs(hy::Physics::gravity().y);
    const hy::Vec2 v = rb->GetPointVelocity(centre);
    const hy::Vec2 force = hy::Vec2{0.0f, Density * g * area} - v * (Drag * area);
    rb->AddForceAtPosition(force, centre);
    // The spin is in degrees per second, hence the conversion; the minus sign makes the torque
    // oppose it.
    rb->AddTorque(-AngularDrag * area * rb->angularVelocity() * hy::kDegToRad);
}

void WaterScript::DrawBands() {
    // At least two points, because the x step divides by n - 1.
    const auto n = static_cast<size_t>(std::max<int32_t>(SurfacePoints, 2));
    // All bands are in the water object's space (useWorldSpace off).
    hy::LineStrip* bands[2] = {Body.Get(), Front.Get()};
    for (hy::LineStrip* band : bands) {
        if (!band) continue;
        band->useWorldSpace = false;
        band->width = Depth;
        band->points.resize(n);
    }
    hy::LineStrip* surface = Surface.Get();
    if (surface) {
        surface->useWorldSpace = false;
        surface->points.resize(n);
    }
    for (size_t i = 0; i < n; ++i) {
        const float x = -Width * 0.5f + Width * static_cast<float>(i) / static_cast<float>(n - 1);
        const float y = WaveAt(x);
        // Lowered by half the band's width, which is Depth, so that its top edge follows the wave.
        for (hy::LineStrip* band : bands)
            if (band) band->points[i] = {x, y - Depth * 0.5f};
        if (surface) surface->points[i] = {x, y};
    }
}

void WaterScript::OnFrame() { DrawBands(); }

}  // namespace game

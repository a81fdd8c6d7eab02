// The animated water surface with its collider: a pond whose surface waves, drawn as
// half-transparent bands in front of what floats in it, and whose trigger collider
// lifts and slows every body that dips into it.
#pragma once
#include <cstdint>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Collider;
class LineStrip;
}  // namespace hy

namespace game {

/// On the water's object, whose position is the middle of the still surface. The water
/// is Width wide and Depth deep below it; at creation the trigger BoxCollider of the
/// object is fitted over that box, reaching a little above the surface for the waves.
///
/// Each physics step every non-trigger collider of a dynamic body in the trigger is
/// sampled on a 5 x 5 grid over its bounds: the samples inside the shape and below the
/// wavy surface give its submerged area A (m^2) and centre C. The body gets an upward
/// force Density * g * A at C (2D: Density in kilograms per square metre, so a crate of
/// 12 kg per square metre floats with 60% under water at Density 20 and a stone sinks),
/// a drag of Drag * A * (velocity at C), and a turning drag of AngularDrag * A * (spin).
/// The forces act in the next step.
class WaterScript final : public hy::Behaviour {
    HY_COMPONENT(WaterScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// Size of the water, metres.
    float Width = 10.0f, Depth = 2.0f;
    /// Waves: height (from the still surface to a crest), length and travel speed.
    float WaveHeight = 0.06f, WaveLength = 2.4f, WaveSpeed = 0.6f;
    /// Kilograms per square metre of water (2D).
    float Density = 20.0f;
    /// Drag per square metre under water: N per m/s, and N*m per radian per second.
    float Drag = 30.0f, AngularDrag = 10.0f;
    /// The drawn water: Body, a band as deep as the water, drawn behind the ground so that
    /// it fills only the hollow; Front, the same band half transparent in front of what
    /// swims in it; and the bright Surface line. Their points are written each frame
    /// (scene data, each may be none).
    hy::Ref<hy::LineStrip> Body, Front, Surface;
    /// Points along each drawn band.
    int32_t SurfacePoints = 48;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnTriggerStay(hy::Collider& other) override;

    /// World height of the surface at world x, at the current physics time.
    float SurfaceHeight(float worldX) const;
    /// Submerged area (m^2) of a collider and its centre; false when none is under water.
    bool Submerged(const hy::Collider& c, float& area, hy::Vec2& centre) const;

private:
    float WaveAt(float localX) const;
    void DrawBands();
    int64_t steps_ = 0;
};

}  // namespace game

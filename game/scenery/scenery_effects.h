// Small behaviours the level scenes attach to decoration: drifting clouds, draw-order
// fixes for backgrounds and masked objects, and hint arrows that animate only within a
// range of positions.
#pragma once
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

/// Moves its object 0.01 world units to the left each physics step (no wrap-around), so
/// a cloud drifts 0.5 units per second of game time whatever the frame rate.
class CloudScript final : public hy::Behaviour {
    HY_COMPONENT(CloudScript)
public:
    static constexpr float kStepPerPhysicsStep = 0.01f;
    void OnPhysicsStep() override;
};

/// Render queue groups: drawn in increasing order, the default group of every renderer
/// being hy::SpriteRenderer's 3000.
inline constexpr int kRenderQueueBackground = 2000, kRenderQueueObscured = 2002;

/// Sets the render queue of every renderer (sprites, lines, terrain) on `root` and all its
/// descendants.
void SetRenderQueueInTree(hy::GameObject& root, int queue);

/// Shared by the three draw-order behaviours: before the first frame they move every
/// renderer of their object and its children into one render queue group.
class RenderQueueScript : public hy::Behaviour {
public:
    void OnStart() override;
    int queue() const { return queue_; }

protected:
    explicit RenderQueueScript(int queue) : queue_(queue) {}

private:
    int queue_;
};

/// Backgrounds: render queue 2000.
class BackgroundScript final : public RenderQueueScript {
    HY_COMPONENT(BackgroundScript)
public:
    BackgroundScript() : RenderQueueScript(kRenderQueueBackground) {}
};

/// Objects that a mask covers: render queue 2000, with the backgrounds.
class RenderBeforeMaskScript final : public RenderQueueScript {
    HY_COMPONENT(RenderBeforeMaskScript)
public:
    RenderBeforeMaskScript() : RenderQueueScript(kRenderQueueBackground) {}
};

/// Masks: render queue 2002, drawn after the 2000 group.
class ObscureMe final : public RenderQueueScript {
    HY_COMPONENT(ObscureMe)
public:
    ObscureMe() : RenderQueueScript(kRenderQueueObscured) {}
};

/// A small animation controller: named bool flags, and while the flag "isActive" is set a
/// pulse of the SpriteRenderers of its object and children (alpha and scale), so that a
/// hint arrow draws the eye. It never moves its object.
class Animator final : public hy::Behaviour {
    HY_COMPONENT(Animator)
public:
    /// Pulses per second of game time, and the strength of the pulse (0..1).
    float PulseRate = 1.5f;
    float PulseDepth = 0.35f;
    /// Alpha of the drawing while "isActive" is off.
    float IdleAlpha = 0.35f;

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;

    /// The flag's value; false for a flag never set.
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);

private:
    void Apply(float alpha, float scale);
    std::vector<std::pair<std::string, bool>> flags_;
    std::vector<hy::Vec2> baseScales_;
    bool captured_ = false;
    double phaseStart_ = 0.0;
};

/// What tells the two hint arrows apart: the axis they watch and the band's ends.
struct ArrowBand {
    bool vertical;   // local y; otherwise local x
    float offAtOrBelow;
    float onAtOrAbove;
};

/// Shared by the hint arrows. Each frame: the local position along the band's axis at
/// or above its upper end turns "isActive" on, at or below its lower end turns it off;
/// in between the flag keeps its value (a hysteresis band).
class HintArrowScript : public hy::Behaviour {
public:
    /// The animation controller of the arrow, kept at creation.
    hy::Ref<Animator> animator;

    void OnCreate() override;
    void OnFrame() override;
    const ArrowBand& band() const { return band_; }

protected:
    explicit HintArrowScript(ArrowBand band) : band_(band) {}

private:
    ArrowBand band_;
};

/// Band on local x: on at x >= 2, off at x <= 0.
class ArrowLeftRightScript final : public HintArrowScript {
    HY_COMPONENT(ArrowLeftRightScript)
public:
    ArrowLeftRightScript() : HintArrowScript({false, 0.0f, 2.0f}) {}
};

/// Band on local y: on at y >= 6, off at y <= 5.
class ArrowUpDownScript final : public HintArrowScript {
    HY_COMPONENT(ArrowUpDownScript)
public:
    ArrowUpDownScript() : HintArrowScript({true, 5.0f, 6.0f}) {}
};

}  // namespace game

/*
 * Moves clouds, assigns render queues and pulses hint arrows. The arrow scripts and the animator
 * work as a pair: each frame the arrow's local position sets or clears the "isActive" flag, and
 * the animator's own frame step turns that flag into alpha and scale. The moment the flag goes on
 * is stored as the start of the pulse. Render queues are set once, at start, for the whole tree
 * below an object.
 */
#include "game/scenery/scenery_effects.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/render.h"

namespace game {

// Clouds ---------------------------------------------------------------------------------

void CloudScript::OnPhysicsStep() {
    hy::Transform& t = transform();
    hy::Vec3 p = t.LocalPosition();
    p.x -= kStepPerPhysicsStep;
    t.SetLocalPosition(p);
}

// Draw order -----------------------------------------------------------------------------

void SetRenderQueueInTree(hy::GameObject& root, int queue) {
    for (const auto& c : root.components()) {
        if (auto* s = dynamic_cast<hy::SpriteRenderer*>(c.get())) s->renderQueue = queue;
        else if (auto* l = dynamic_cast<hy::LineStrip*>(c.get())) l->renderQueue = queue;
        else if (auto* t = dynamic_cast<hy::Terrain*>(c.get())) t->renderQueue = queue;
    }
    // Children attached after this call keep their own queue. Where two trees overlap, the call
    // that runs last decides.
    for (hy::GameObject* child : root.children()) SetRenderQueueInTree(*child, queue);
}

void RenderQueueScript::OnStart() { SetRenderQueueInTree(*gameObject(), queue_); }

// Animator -------------------------------------------------------------------------------

void Animator::Describe(hy::Fields& f) {
    f.Field("PulseRate", PulseRate);
    f.Field("PulseDepth", PulseDepth);
    f.Field("IdleAlpha", IdleAlpha);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [n, v] : flags_)
        if (n == name) return v;
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& [n, v] : flags_) {
        if (n != name) continue;
        // Only a change from off to on restarts the pulse. HintArrowScript sets the flag again
        // every frame while in range, and restarting each time would hold the pulse at its first
        // instant.
        if (name == "isActive" && value && !v) phaseStart_ = hy::Time::time;
        v = value;
        return;
    }
    if (name == "isActive" && value) phaseStart_ = hy::Time::time;
    flags_.emplace_back(name, value);
}

void Animator::OnStart() {
    baseScales_.clear();
    baseScales_.push_back(transform().LocalScale());
    captured_ = true;
}

void Animator::Apply(float alpha, float scale) {
    // Until OnStart has read the scale there is nothing to multiply, so only the alpha is applied.
    // Working from the stored scale keeps the pulse from compounding frame after frame.
    if (captured_) {
        const hy::Vec2 s = baseScales_.front();
        transform().SetLocalScale({s.x * scale, s.y * scale});
    }
    std::vector<hy::SpriteRenderer*> renderers;
    std::vector<hy::GameObject*> todo{gameObject()};
    while (!todo.empty()) {
        hy::GameObject* go = todo.back();
        todo.pop_back();
        go->GetComponents(renderers);
        for (hy::GameObject* c : go->children()) todo.push_back(c);
    }
    for (hy::SpriteRenderer* r : renderers) r->color.a = alpha;
}

void Animator::OnFrame() {
    if (!GetBool("isActive")) {
        Apply(IdleAlpha, 1.0f);
        return;
    }
    const double t = (hy::Time::time - phaseStart_) * PulseRate;
    // The cosine starts the pulse at its peak. With the defaults, wave 1 gives alpha 1 and scale
    // 1.0525, and half a cycle later wave 0 gives alpha 0.65 and scale 1.
    const float wave = 0.5f + 0.5f * static_cast<float>(std::cos(t * 2.0 * hy::kPi));
    Apply(1.0f - PulseDepth * (1.0f - wave), 1.0f + 0.15f * PulseDepth * wave);
}

// Hint arrows ----------------------------------------------------------------------------

void HintArrowScript::OnCreate() { animator = gameObject()->GetComponentInChildren<Animator>(); }

void HintArrowScript::OnFrame() {
    Animator* a = animator.Get();
    if (!a) return;
    const hy::Vec3 p = transform().LocalPosition();
    const float v = band_.vertical ? p.y : p.x;
    // For the vertical arrow, y = 5.5 stays off when coming up from 5 and stays on when coming
    // down from 6.
    if (v >= band_.onAtOrAbove) a->SetBool("isActive", true);
    else if (v <= band_.offAtOrBelow) a->SetBool("isActive", false);
}

}  // namespace game

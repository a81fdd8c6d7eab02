/*
 * Drives kinematic road bodies by velocity instead of placing them, so that friction carries what
 * rides on them. Each script works out in its physics step where its bodies should be next and
 * hands that position to MoveKinematicTo. The bumpy road derives heights from a step counter and
 * the heights read at start; the sliding road keeps a distance along its path, a speed and a wait
 * counter. Both need OnStart to have read the scene positions first.
 */
#include "game/scenery/moving_roads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

hy::Rigidbody* BodyOf(const hy::Ref<hy::GameObject>& go) { return go ? go->GetComponent<hy::Rigidbody>() : nullptr; }

// Rounds to the nearest whole step, and a negative time gives 0: with steps of 0.02 s, a pause of
// 2 s is 100 steps.
int StepsFor(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds / hy::Time::fixedDeltaTime)));
}

}  // namespace

void MoveKinematicTo(hy::Rigidbody& rb, hy::Vec2 target) {
    const float dt = hy::Time::fixedDeltaTime;
    // Covering 0.01 m in a step of 0.02 s takes 0.5 m/s. The body keeps this velocity after the
    // step, so callers set it again every step, even to stand still.
    rb.SetVelocity((target - rb.position()) * (1.0f / dt));
    rb.SetAngularVelocity(0.0f);
}

// Bumpy road -----------------------------------------------------------------------------

void BumpyRoadScript::Describe(hy::Fields& f) {
    f.Field("ListOfPlanks", ListOfPlanks);
    f.Field("Amplitude", Amplitude);
    f.Field("Period", Period);
    f.Field("PhaseStep", PhaseStep);
    f.Field("Active", Active);
    f.Handler("Activate", &BumpyRoadScript::Activate);
    f.Handler("Deactivate", &BumpyRoadScript::Deactivate);
}

void BumpyRoadScript::OnStart() {
    baseY_.clear();
    for (const auto& plank : ListOfPlanks) {
        const hy::Rigidbody* rb = BodyOf(plank);
        // A plank without a body still gets an entry, which keeps the indices in line with
        // ListOfPlanks.
        baseY_.push_back(rb ? rb->position().y : 0.0f);
    }
    steps_ = 0;
}

float BumpyRoadScript::PlankHeight(size_t i, int64_t steps) const {
    if (i >= baseY_.size()) return 0.0f;
    if (Period <= 0.0f) return baseY_[i];
    const double t = static_cast<double>(steps) * hy::Time::fixedDeltaTime;
    // With the defaults, plank 0 is at its crest, 0.22 m up, after 0.4 s (a quarter period), and
    // each further plank runs 55 degrees ahead of the one before.
    const double phase = 2.0 * hy::kPi * t / Period + static_cast<double>(i) * PhaseStep * hy::kDegToRad;
    return baseY_[i] + Amplitude * static_cast<float>(std::sin(phase));
}

void BumpyRoadScript::OnPhysicsStep() {
    // The count stands still while the road is off, so the wave keeps its phase.
    if (Active) ++steps_;
    // Settling back is no faster than the wave's own top speed.
    const float dt = hy::Time::fixedDeltaTime;
    const float maxStep = Period > 0.0f ? 2.0f * hy::kPi * std::fabs(Amplitude) / Period * dt : std::fabs(Amplitude);
    for (size_t i = 0; i < ListOfPlanks.size() && i < baseY_.size(); ++i) {
        hy::Rigidbody* rb = BodyOf(ListOfPlanks[i]);
        if (!rb) continue;
        const hy::Vec2 p = rb->position();
        float y = PlankHeight(i, steps_);
        // The clamp makes the last step exactly as long as the distance left, so a plank does not
        // overshoot its scene height.
        if (!Active) y = p.y + std::clamp(baseY_[i] - p.y, -maxStep, maxStep);
        MoveKinematicTo(*rb, {p.x, y});
    }
}

// Sliding road ---------------------------------------------------------------------------

void SlidingRoadScript::Describe(hy::Fields& f) {
    f.Field("Platform", Platform);
    f.Field("Travel", Travel);
    f.Field("Speed", Speed);
    f.Field("Pause", Pause);
    f.Field("Acceleration", Acceleration);
    f.Field("Active", Active);
    f.Field("TowardsFarEnd", TowardsFarEnd);
    f.Handler("Activate", &SlidingRoadScript::Activate);
    f.Handler("Deactivate", &SlidingRoadScript::Deactivate);
}

void SlidingRoadScript::OnStart() {
    hy::GameObject* platform = Platform ? Platform.Get() : gameObject();
    body_ = platform->GetComponent<hy::Rigidbody>();
    if (body_) start_ = body_->position();
    progress_ = TowardsFarEnd ? 0.0f : Travel.Length();
    // Riders get on before the first trip.
    waitSteps_ = StepsFor(Pause);
}

void SlidingRoadScript::OnPhysicsStep() {
    hy::Rigidbody* rb = body_.Get();
    if (!rb) return;
    const float length = Travel.Length();
    // A zero length must leave here, because the position below divides by it. Clearing the speed
    // makes a stopped platform pick up from standstill later.
    if (!Active || length <= 0.0f) {
        speed_ = 0.0f;
        MoveKinematicTo(*rb, rb->position());
        return;
    }
    if (waitSteps_ > 0) {
        --waitSteps_;
    } else {
        const float dt = hy::Time::fixedDeltaTime;
        const float remaining = TowardsFarEnd ? length - progress_ : progress_;
        // Slow down in time to stop at the end; a crawl at the very end still arrives.
        const bool braking = Acceleration > 0.0f && remaining <= speed_ * speed_ / (2.0f * Acceleration);
        if (Acceleration <= 0.0f) speed_ = Speed;
        else if (braking) speed_ = std::max(speed_ - Acceleration * dt, 0.05f);
        else speed_ = std::min(speed_ + Acceleration * dt, Speed);
        // The cap on the step lets the arrival test below hit the end exactly, and setting
        // progress_ there drops any rounding error.
        const float step = std::min(speed_ * dt, remaining);
        progress_ += TowardsFarEnd ? step : -step;
        if (step >= remaining) {
            progress_ = TowardsFarEnd ? length : 0.0f;
            TowardsFarEnd = !TowardsFarEnd;
            speed_ = 0.0f;
            waitSteps_ = StepsFor(Pause);
        }
    }
    // This also runs while waiting, where the unchanged progress_ holds the platform at its end.
    MoveKinematicTo(*rb, start_ + Travel * (progress_ / length));
}

}  // namespace game

// Roads that move: the bumpy road, whose planks rise and fall in a travelling wave, and
// the sliding road, a platform that carries vehicles back and forth between two ends.
// Both move kinematic bodies by giving them, each physics step, the velocity that puts
// them exactly on their next position, so whatever rides on them is carried by friction.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Rigidbody;
}

namespace game {

/// Sets the velocity of the kinematic body `rb` that moves it from where it is to
/// `target` (world, metres) in one physics step.
void MoveKinematicTo(hy::Rigidbody& rb, hy::Vec2 target);

/// Planks of a road that rise and fall. Each plank i (ListOfPlanks, kinematic bodies)
/// stands at its scene height plus Amplitude * sin(2 pi t / Period + i * PhaseStep),
/// t counting physics steps of game time from the level start; while Active is off the
/// planks sink back to their scene heights and stay.
class BumpyRoadScript final : public hy::Behaviour {
    HY_COMPONENT(BumpyRoadScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The moving planks, each with a kinematic Rigidbody (scene data).
    std::vector<hy::Ref<hy::GameObject>> ListOfPlanks;
    /// Height of the wave, metres; its period, seconds; the phase step between planks, degrees.
    float Amplitude = 0.22f;
    float Period = 1.6f;
    float PhaseStep = 55.0f;
    /// The road moves.
    bool Active = true;

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void Activate() { Active = true; }
    void Deactivate() { Active = false; }
    /// Where plank `i` should stand after `steps` physics steps (world y).
    float PlankHeight(size_t i, int64_t steps) const;

private:
    std::vector<float> baseY_;
    int64_t steps_ = 0;
};

/// A platform (kinematic body) that travels from its scene position to that position
/// plus Travel and back at Speed metres per second, speeding up and slowing down at
/// Acceleration (so that what rides on it is not jerked off), and waiting Pause seconds at
/// each end. While Active is off it stops where it is.
class SlidingRoadScript final : public hy::Behaviour {
    HY_COMPONENT(SlidingRoadScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The moving platform with its kinematic Rigidbody (scene data; this object when none).
    hy::Ref<hy::GameObject> Platform;
    /// From the start end to the far end, metres.
    hy::Vec2 Travel{6.0f, 0.0f};
    /// Travel speed, m/s; the wait at each end, seconds of game time.
    float Speed = 1.2f;
    float Pause = 2.0f;
    /// Speeding up and slowing down, m/s^2.
    float Acceleration = 1.5f;
    /// The platform moves.
    bool Active = true;
    /// Heading for the far end (otherwise for the start end).
    bool TowardsFarEnd = true;

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void Activate() { Active = true; }
    void Deactivate() { Active = false; }
    /// Distance from the start end, metres.
    float Progress() const { return progress_; }
    /// The platform waits at an end.
    bool Waiting() const { return waitSteps_ > 0; }

private:
    hy::Ref<hy::Rigidbody> body_;
    hy::Vec2 start_{};
    float progress_ = 0.0f;
    float speed_ = 0.0f;
    int waitSteps_ = 0;
};

}  // namespace game

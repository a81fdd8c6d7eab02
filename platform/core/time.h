// Game time. Values are in seconds of scaled game time unless said otherwise.
#pragma once
#include <cstdint>

namespace hy {

struct Time {
    /// Scaled game time since the application started (advanced once per frame).
    static inline double time = 0.0;
    /// This frame's scaled step; inside OnPhysicsStep it equals fixedDeltaTime.
    static inline float deltaTime = 0.0f;
    /// Unscaled length of this frame.
    static inline float unscaledDeltaTime = 0.0f;
    /// Length of one physics step in game time.
    static inline float fixedDeltaTime = 0.02f;
    /// Game time per real time; 0 pauses physics and timers.
    static inline float timeScale = 1.0f;
    /// Longest frame the fixed-step loop will catch up on.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int64_t frameCount = 0;
    /// Physics steps taken since start.
    static inline int64_t fixedStepCount = 0;
    /// Frames per second the game asks for (the game sets 30); -1: as fast as possible.
    static inline int targetFrameRate = -1;

    /// Back to start values (tests).
    static void Reset() {
        time = 0.0;
        deltaTime = 0.0f;
        unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        frameCount = 0;
        fixedStepCount = 0;
        targetFrameRate = -1;
    }
};

/// Screen sleep setting: kNeverSleep keeps the screen on, kSystemSetting gives it back.
struct Screen {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static inline int sleepTimeout = kSystemSetting;
};

}  // namespace hy

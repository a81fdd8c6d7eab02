// Timed sequences in game time: "wait 0.3 seconds, then hide the form".
#pragma once
#include <functional>
#include <vector>

#include "platform/core/handle.h"

namespace hy {

class Scheduler {
public:
    /// Runs `fn` once game time (Time::time) has advanced by `seconds`, unless `owner`
    /// has been destroyed by then. Tasks run in the frame, after the fixed steps.
    static void After(float seconds, Object* owner, std::function<void()> fn);
    /// Runs every task that is due. Called by the frame loop.
    static void Update();
    /// Drops every task (tests, shutdown).
    static void Clear();
    static size_t Pending();

private:
    struct Task {
        double due;
        uint64_t seq;
        HandleTable::Handle owner;
        std::function<void()> fn;
    };
    static std::vector<Task>& Tasks();
};

}  // namespace hy

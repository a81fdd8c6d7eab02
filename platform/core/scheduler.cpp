/*
 * Holds callbacks until a moment in game time, then runs them in order of due time. After adds a
 * task to one shared list, and Update, called by the frame loop, takes the due ones out and runs
 * those whose owner still resolves.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace hy {

std::vector<Scheduler::Task>& Scheduler::Tasks() {
    static std::vector<Task> tasks;
    return tasks;
}

void Scheduler::After(float seconds, Object* owner, std::function<void()> fn) {
    static uint64_t seq = 0;
    Tasks().push_back({Time::time + seconds, seq++, owner ? owner->GetHandle() : HandleTable::Handle{},
                       std::move(fn)});
}

void Scheduler::Update() {
    auto& tasks = Tasks();
    if (tasks.empty()) return;
    // Take the due tasks out first: a task may schedule more.
    std::vector<Task> due;
    for (size_t i = 0; i < tasks.size();) {
        // Time::time stands still while timeScale is 0, so nothing new falls due during a pause.
        if (tasks[i].due <= Time::time) {
            due.push_back(std::move(tasks[i]));
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        // Equal due times run in the order they were scheduled.
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Task& t : due) {
        const bool ownerless = t.owner.generation == 0;
        // Checked just before each call, so a task may destroy the owner of a later one.
        if (ownerless || HandleTable::Resolve(t.owner)) t.fn();
    }
}

void Scheduler::Clear() { Tasks().clear(); }
size_t Scheduler::Pending() { return Tasks().size(); }

}  // namespace hy

/*
 * Gives each object a slot and recycles freed slots under a new generation, so old handles miss
 * the next owner.
 */
#include "platform/core/handle.h"

namespace hy {

HandleTable::Handle HandleTable::Acquire(Object* object) {
    if (!slots_) {
        slots_ = new std::vector<Slot>(1);  // slot 0 names nothing
        free_ = new std::vector<uint32_t>();
    }
    std::vector<Slot>& slots = *slots_;
    uint32_t index;
    if (!free_->empty()) {
        index = free_->back();
        free_->pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    if (!slots_ || handle.index == 0 || handle.index >= slots_->size()) return;
    Slot& s = (*slots_)[handle.index];
    // A repeated release stops here, so an index is never queued twice.
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // A wrapped counter skips 0, which marks an empty handle.
    if (++s.generation == 0) s.generation = 1;
    free_->push_back(handle.index);
}

}  // namespace hy

// Generational handles: a Ref<T> reads as null once its target is destroyed.
#pragma once
#include <cstdint>
#include <vector>

namespace hy {

class Object;

/// The slot table behind every Ref. Each live Object owns one slot; destroying the
/// object bumps the slot's generation, so stale handles stop resolving.
class HandleTable {
public:
    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live object
    };
    static Handle Acquire(Object* object);
    static void Release(Handle handle);
    /// Inline and without a guarded static: every Ref read in the contact reports and
    /// the behaviours' steps comes through here.
    static Object* Resolve(Handle handle) {
        if (handle.generation == 0) return nullptr;
        const std::vector<Slot>& slots = *slots_;  // a handle that was ever set means the table exists
        if (handle.index >= slots.size()) return nullptr;
        const Slot& s = slots[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Made at the first Acquire and never freed, so objects destroyed during the
    // program's exit still find it; a plain pointer needs no initialisation guard.
    static inline std::vector<Slot>* slots_ = nullptr;
    static inline std::vector<uint32_t>* free_ = nullptr;
};

/// Base of everything a handle can name (game objects and components).
class Object {
public:
    Object() : handle_(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    HandleTable::Handle GetHandle() const { return handle_; }

private:
    HandleTable::Handle handle_;
};

/// A weak, generational reference to an Object of type T (GameObject or a component).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { if (target) handle_ = static_cast<Object*>(target)->GetHandle(); }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { handle_ = {}; }

private:
    HandleTable::Handle handle_{};
};

}  // namespace hy

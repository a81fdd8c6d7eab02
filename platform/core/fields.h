// Reflection of scene fields and bindable handlers.
//
// Every component lists its scene fields and handlers in one function:
//
//   void Describe(Fields& f) override {
//       f.Field("WorldNumber", WorldNumber);
//       f.Field("TouchManager", TouchManager);          // Ref<TouchManagerScript>
//       f.Handler("BtnLeftPressed", &TouchManagerScript::BtnLeftPressed);
//   }
//
// The scene loader walks Describe with a visitor that reads JSON; other visitors
// look up a handler by name or list the field names.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/types.h"

namespace hy {

class Component;
class GameObject;
class Sprite;
struct AudioClip;

/// A sprite named in scene data ("BetoniHarkko2B"); the render layer resolves `sprite`.
struct SpriteRef {
    std::string name;
    const Sprite* sprite = nullptr;  // owned by the sprite library; null when unset or unknown
    bool Empty() const { return name.empty(); }
    bool operator==(const SpriteRef& o) const { return name == o.name; }
};

/// A sound named in scene data ("explosion"); the audio layer resolves `clip`.
struct AudioRef {
    std::string name;
    const AudioClip* clip = nullptr;
    bool Empty() const { return name.empty(); }
};

/// A handler bound in scene data, e.g. a button's press event:
/// "TouchManager/TouchManagerScript.BtnLeftPressed" or "...BtnCarPressed(3)".
struct BoundHandler {
    Ref<Component> target;
    std::function<void(Component*, int)> call;
    int argument = 0;
    std::string description;  // the text it was bound from, for messages
    bool IsBound() const { return static_cast<bool>(call); }
    /// Calls the handler if its target still exists. Returns whether it ran.
    bool Invoke() const;
};

/// Visitor over a component's scene fields. Implementations decide what to do with
/// each field (read it from JSON, collect its name, ...).
class Fields {
public:
    virtual ~Fields() = default;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int32_t& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, SpriteRef& v) = 0;
    virtual void Field(const char* name, AudioRef& v) = 0;
    virtual void Field(const char* name, BoundHandler& v) = 0;
    virtual void Field(const char* name, Ref<GameObject>& v) = 0;
    virtual void Field(const char* name, std::vector<int32_t>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<Vec2>& v) = 0;
    virtual void Field(const char* name, std::vector<SpriteRef>& v) = 0;
    virtual void Field(const char* name, std::vector<Ref<GameObject>>& v) = 0;

    /// A reference to a component of type T: scene data names an object ("truck"),
    /// optionally with the component type ("LapTimeManager/LapTimeManagerScript").
    template <class T>
        requires std::derived_from<T, Component>
    void Field(const char* name, Ref<T>& v) {
        ComponentRef(name, [&v](Component* c) {
            T* t = dynamic_cast<T*>(c);
            if (t) v = Ref<T>(t);
            return t != nullptr;
        });
    }

    /// A list of component references, e.g. the vehicles of a level.
    template <class T>
        requires std::derived_from<T, Component>
    void Field(const char* name, std::vector<Ref<T>>& v) {
        ComponentRefList(
            name, [&v](size_t n) { v.assign(n, Ref<T>()); },
            [&v](size_t i, Component* c) {
                T* t = dynamic_cast<T*>(c);
                if (t) v[i] = Ref<T>(t);
                return t != nullptr;
            });
    }

    /// A handler that scene data can bind (button events): `void T::Fn()`.
    template <class T>
    void Handler(const char* name, void (T::*fn)()) {
        HandlerRaw(name, [fn](Component* c, int) { (static_cast<T*>(c)->*fn)(); }, false);
    }
    /// A handler with one int argument: `void T::Fn(int)`.
    template <class T>
    void Handler(const char* name, void (T::*fn)(int)) {
        HandlerRaw(name, [fn](Component* c, int a) { (static_cast<T*>(c)->*fn)(a); }, true);
    }

    /// Component reference: `assign` tries one candidate and returns whether it fits.
    virtual void ComponentRef(const char* name, const std::function<bool(Component*)>& assign) = 0;
    virtual void ComponentRefList(const char* name, const std::function<void(size_t)>& resize,
                                  const std::function<bool(size_t, Component*)>& assign) = 0;
    /// Handlers are ignored unless the visitor looks for them.
    virtual void HandlerRaw(const char* /*name*/, std::function<void(Component*, int)> /*call*/,
                            bool /*takesInt*/) {}
};

}  // namespace hy

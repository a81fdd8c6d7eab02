// Small behaviours that exercise every kind of scene field, for the loader tests.
#pragma once
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace loadertest {

/// Counts lifecycle calls over all instances, to prove the loader runs none.
struct Calls {
    static inline int created = 0;
    static inline int enabled = 0;
    static inline int destroyed = 0;
    // The counts are static and last for the whole process, so a test that compares them with
    // fixed numbers has to call this first.
    static void Reset() { created = enabled = destroyed = 0; }
};

// Gives scenes a target for both handler shapes: Press takes no argument, Pick takes an int.
// LastPick starts at -1, so a pick of 0 can be told from no pick at all.
class LoaderCounter : public hy::Behaviour {
    HY_COMPONENT(LoaderCounter)
public:
    int32_t Presses = 0;
    int32_t LastPick = -1;
    void Press() { ++Presses; }
    void Pick(int n) { LastPick = n; }
    void Describe(hy::Fields& f) override {
        f.Field("Presses", Presses);
        f.Handler("Press", &LoaderCounter::Press);
        f.Handler("Pick", &LoaderCounter::Pick);
    }
};

// Holds plain values, asset references, a bound handler, object and component references, and
// vectors of several of these. The Calls counters move only through this class; LoaderCounter
// overrides no lifecycle method.
class LoaderProbe : public hy::Behaviour {
    HY_COMPONENT(LoaderProbe)
public:
    bool Flag = false;
    int32_t Count = 0;
    float Speed = 0.0f;
    std::string Label;
    hy::Vec2 Offset;
    hy::Vec3 Depth;
    hy::Color Tint;
    hy::SpriteRef Sprite;
    hy::AudioRef Sound;
    hy::BoundHandler OnPress;
    hy::Ref<hy::GameObject> Target;
    std::vector<int32_t> Ints;
    std::vector<float> Floats;
    std::vector<std::string> Words;
    std::vector<hy::Vec2> Points;
    std::vector<hy::SpriteRef> Sprites;
    std::vector<hy::Ref<hy::GameObject>> Targets;
    hy::Ref<LoaderProbe> Peer;
    hy::Ref<LoaderCounter> Counter;
    std::vector<hy::Ref<LoaderProbe>> Peers;

    // Only members passed to f here are described, so a new member above needs its own line.
    void Describe(hy::Fields& f) override {
        f.Field("Flag", Flag);
        f.Field("Count", Count);
        f.Field("Speed", Speed);
        f.Field("Label", Label);
        f.Field("Offset", Offset);
        f.Field("Depth", Depth);
        f.Field("Tint", Tint);
        f.Field("Sprite", Sprite);
        f.Field("Sound", Sound);
        f.Field("OnPress", OnPress);
        f.Field("Target", Target);
        f.Field("Ints", Ints);
        f.Field("Floats", Floats);
        f.Field("Words", Words);
        f.Field("Points", Points);
        f.Field("Sprites", Sprites);
        f.Field("Targets", Targets);
        f.Field("Peer", Peer);
        f.Field("Counter", Counter);
        f.Field("Peers", Peers);
    }
    void OnCreate() override { ++Calls::created; }
    void OnEnable() override { ++Calls::enabled; }
    void OnDestroy() override { ++Calls::destroyed; }
};

// Repeating this call is harmless, because the registry keeps the first registration.
inline void RegisterTestComponents() {
    hy::ComponentRegistry::Register<LoaderCounter>();
    hy::ComponentRegistry::Register<LoaderProbe>();
}

}  // namespace loadertest

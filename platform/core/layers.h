// Object layers: the named layers of data/settings.json and which of them meet.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hy {

/// Named layers (at most 16) and the collision matrix, from data/settings.json. Set
/// them before scenes are built: fixtures take their filter when they are made.
class Layers {
public:
    static constexpr int kMaxLayers = 16;
    /// Index of a layer name, or -1.
    static int IndexOf(std::string_view name);
    /// Name of a layer; empty for an unnamed or out-of-range index.
    static const std::string& NameOf(int index);
    /// Defines layer names in index order (0 is "Default"); names past 16 are
    /// dropped with a warning. The collision matrix is left as it is.
    static void Define(const std::vector<std::string>& names);
    static void SetCollides(int a, int b, bool collide);
    static bool Collides(int a, int b);
    /// Layer 0 "Default" only, everything collides.
    static void Reset();
    /// Box2D filter bits of a layer: its category and the layers it collides with.
    static uint16_t CategoryBits(int layer);
    static uint16_t MaskBits(int layer);
};

}  // namespace hy

/*
 * Holds one shared table of layer names and a 16 by 16 collision matrix, stored as a 16-bit row
 * per layer. Define replaces the names and SetCollides edits the matrix, while Reset puts both
 * back to their defaults. SetCollides writes both halves of a pair, so the matrix stays symmetric
 * and MaskBits can hand out a single row as the complete filter mask.
 */
#include "platform/core/layers.h"

#include <array>

#include "platform/core/log.h"

namespace hy {
namespace {

struct LayerTable {
    std::array<std::string, Layers::kMaxLayers> names;
    std::array<uint16_t, Layers::kMaxLayers> collides;  // row per layer: bit b = collides with b
    LayerTable() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        collides.fill(0xFFFF);
    }
};

// Built on first use, so static initialisers elsewhere can already call Layers.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int i) { return i >= 0 && i < Layers::kMaxLayers; }

}  // namespace

int Layers::IndexOf(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int i = 0; i < kMaxLayers; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::NameOf(int index) {
    static const std::string empty;
    return InRange(index) ? Table().names[index] : empty;
}

void Layers::Define(const std::vector<std::string>& names) {
    auto& table = Table();
    for (auto& n : table.names) n.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (i >= static_cast<size_t>(kMaxLayers)) {
            Log::Warn("physics layers: only " + std::to_string(kMaxLayers) + " layers exist; '" + names[i] +
                      "' and later names are ignored");
            break;
        }
        table.names[i] = names[i];
    }
    if (table.names[0].empty()) table.names[0] = "Default";
}

void Layers::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    auto& rows = Table().collides;
    // For a = 1 and b = 3, bit 3 changes in row 1 and bit 1 in row 3; with a == b it is the
    // layer's own bit.
    const uint16_t bitA = static_cast<uint16_t>(1u << a), bitB = static_cast<uint16_t>(1u << b);
    if (collide) {
        rows[a] |= bitB;
        rows[b] |= bitA;
    } else {
        rows[a] &= static_cast<uint16_t>(~bitB);
        rows[b] &= static_cast<uint16_t>(~bitA);
    }
}

bool Layers::Collides(int a, int b) {
    // Unlike MaskBits, an index out of range is not mapped to layer 0 here; it collides with
    // nothing.
    if (!InRange(a) || !InRange(b)) return false;
    return (Table().collides[a] >> b) & 1u;
}

void Layers::Reset() { Table().Reset(); }

// An out-of-range layer on an object is treated as layer 0.
uint16_t Layers::CategoryBits(int layer) { return static_cast<uint16_t>(1u << (InRange(layer) ? layer : 0)); }

uint16_t Layers::MaskBits(int layer) { return Table().collides[InRange(layer) ? layer : 0]; }

}  // namespace hy

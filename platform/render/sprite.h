// Vector sprites: named drawings from data/sprites/*.json, triangulated once at load.
// The file format is described in data/sprites/README.md.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.h"
#include "platform/render/geometry.h"

namespace hy {

/// One drawing. Coordinates are drawing units: a world object at scale 1 draws one
/// unit as one metre; a UI image fits the sprite's box into its rectangle.
struct Sprite {
    std::string name;
    /// The sprite's box (centre and size, drawing units); by default the bounds of its shapes.
    Vec2 center{};
    Vec2 size{1.0f, 1.0f};
    /// Triangulated for drawing at up to gfx::kDetailPixelsPerUnit pixels per unit.
    gfx::Mesh mesh;
    /// The same drawing with fewer segments on its curves: coarser[k] is built for
    /// CoarserPixelsPerUnit(k) (half the scale of the one before it).
    std::vector<gfx::Mesh> coarser;

    static constexpr int kCoarserLevels = 3;
    static constexpr float CoarserPixelsPerUnit(int k) {
        return gfx::kDetailPixelsPerUnit / static_cast<float>(2 << k);
    }
    /// The coarsest mesh that looks smooth at `pixelsPerUnit` (pixels per drawing unit).
    const gfx::Mesh& MeshFor(float pixelsPerUnit) const;
};

/// The sprites of the data folder, loaded on first use (no display needed). Sprites
/// live until the program ends, so a resolved SpriteRef never dangles.
class SpriteLibrary {
public:
    /// The named sprite, or nullptr (an unknown name is logged once).
    static const Sprite* Find(std::string_view name);
    /// The problems met loading the data folder's sprites (loading them now if needed);
    /// each was logged as it was met.
    static const std::vector<std::string>& Problems();
    /// Whether a sprite of that name exists (nothing is logged).
    static bool Has(std::string_view name);
    /// Fills ref.sprite from ref.name when unset or stale; false when empty or unknown.
    static bool Resolve(SpriteRef& ref);
    /// Names of all loaded sprites, sorted.
    static std::vector<std::string> Names();
    /// Puts a sprite made in code (a picture drawn at run time) into the library under
    /// its name, in place of one of that name; returns it. It lives until the program
    /// ends, like the others. The sprite folder loads first, so a later load keeps
    /// the folder's sprites and drops the added one.
    static const Sprite* Add(std::unique_ptr<Sprite> sprite);

    /// Parses one sprite file. Good sprites go to `out`; each bad sprite (or a file
    /// that does not parse) adds one message "<source>: <json path>: <problem>".
    static void Parse(std::string_view jsonText, std::string_view source,
                      std::vector<std::unique_ptr<Sprite>>& out, std::vector<std::string>& errors);
    /// Loads every *.json file of `folder` (sorted by name) into the library, replacing
    /// what it held. Returns the error messages (also logged).
    static std::vector<std::string> LoadFolder(const std::string& folder);
};

}  // namespace hy

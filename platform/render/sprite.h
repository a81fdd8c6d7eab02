// Vector sprites: named drawings from data/sprites/*.json, triangulated at first use.
// The file format is described in data/sprites/README.md.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.h"
#include "platform/render/geometry.h"

namespace hy {

/// One drawing. Coordinates are drawing units: a world object at scale 1 draws one
/// unit as one metre; a UI image fits the sprite's box into its rectangle. Its meshes are
/// triangulated when first drawn (a headless run never pays for them).
class Sprite {
public:
    std::string name;

    static constexpr int kCoarserLevels = 3;
    static constexpr float CoarserPixelsPerUnit(int k) {
        return gfx::kDetailPixelsPerUnit / static_cast<float>(2 << k);
    }
    /// The mesh of a level of detail: 0 is built for gfx::kDetailPixelsPerUnit pixels
    /// per unit; level k + 1 has fewer segments on its curves, for CoarserPixelsPerUnit(k).
    const gfx::Mesh& Level(int level) const;
    /// The coarsest mesh that looks smooth at `pixelsPerUnit` (pixels per drawing unit).
    const gfx::Mesh& MeshFor(float pixelsPerUnit) const;
    /// The sprite's box (centre and size, drawing units): as the file gives it, else the
    /// bounds of its detailed mesh.
    Vec2 Center() const;
    Vec2 Size() const;

    /// The parser's side: draws the sprite's shapes into a mesh at a scale, and the box
    /// the file gives (if any).
    std::function<void(gfx::Mesh&, float pixelsPerUnit)> build;
    std::optional<Vec2> givenCenter, givenSize;
    /// Keeps a mesh already built for `level` (a sprite made in code without `build`,
    /// whose other levels then use the nearest kept one).
    void Keep(int level, gfx::Mesh mesh) const;

private:
    void MakeBox() const;
    mutable std::array<std::unique_ptr<gfx::Mesh>, 1 + kCoarserLevels> levels_;
    mutable bool boxMade_ = false;
    mutable Vec2 center_{}, size_{1.0f, 1.0f};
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

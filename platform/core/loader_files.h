// Data files for the scene loader: names, paths, parsing with positions, a parse cache.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/json_fields.h"

namespace hy::loader {

/// A scene or prefab name: 1..64 of [A-Za-z0-9_.-], not starting with '.'. No name
/// can reach a path outside its folder.
bool IsValidDataName(std::string_view name);

/// "<root>/scenes/NAME.json" and "<root>/prefabs/NAME.json" (names must be valid).
std::string ScenePath(std::string_view name);
std::string PrefabPath(std::string_view name);

/// Parses JSON text; a syntax error throws LoadError "<file>: line L, column C: <problem>".
std::shared_ptr<const Json> ParseJson(std::string_view text, const std::string& file);

/// The parsed file, from a cache checked against the file's time and size. nullptr
/// when the file does not exist; LoadError when it cannot be read or parsed.
std::shared_ptr<const Json> ReadJsonFile(const std::string& path);

/// The scene name a source stands for: "data/scenes/1-1.json" -> "1-1".
std::string StemOf(std::string_view sourceName);

}  // namespace hy::loader

// Scenes and prefabs from JSON (data/scenes/NAME.json, data/prefabs/NAME.json).
//
// A bad file never crashes and never half-loads: every error names the file, the JSON
// path and the problem, e.g.
//   data/scenes/1-3.json: objects[4].components[1]: field 'Torqe' is not a field of TruckScript
// and the scene is not entered.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene.h"

namespace hy {

class SceneLoader {
public:
    /// The folder that holds scenes/, prefabs/, sprites/, settings.json ("data").
    static void SetDataRoot(std::string root);
    static const std::string& DataRoot();

    /// A scene name is letters, digits, '-', '_' and '.', not starting with '.',
    /// and names a file in the scenes folder. No path can be reached through a name.
    static bool IsValidSceneName(std::string_view name);
    static bool SceneExists(std::string_view name);

    /// Builds the named scene (no callbacks run). On failure returns nullptr and sets
    /// `error` to one message as above.
    static std::unique_ptr<Scene> Load(std::string_view sceneName, std::string& error);
    /// The same from JSON text; `sourceName` stands for the file in messages.
    static std::unique_ptr<Scene> LoadFromText(std::string_view jsonText, std::string_view sourceName,
                                               std::string& error);

    /// Sprite names in fields must be known to `known` (sprites from `folder`), else
    /// the load fails naming the field; an empty function lets any name through.
    static void SetSpriteCheck(std::function<bool(std::string_view)> known, std::string folder);
    /// Told of every sound name met in a field and where ("<file>: <path>: field ...").
    static void SetSoundCheck(std::function<void(std::string_view, const std::string&)> check);

    /// Loads fail once `seconds` of wall-clock time from now have passed (the run's
    /// time limit also covers loading); 0 or less: no limit.
    static void SetTimeLimit(double seconds);
    /// True when the last load failed because it ran past the time limit.
    static bool LastLoadTimedOut();
    /// Wall-clock seconds spent loading since the last call.
    static double TakeLoadSeconds();

    /// Instantiates a prefab into a running scene, awake and ready. nullptr on error.
    static GameObject* Instantiate(Scene& scene, std::string_view prefabName, Vec2 position,
                                   std::string_view name, std::string& error);
};

}  // namespace hy

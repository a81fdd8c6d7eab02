// Builds scene and prefab JSON into a Scene, without running any callbacks.
//
// Order of work: objects (includes first, recursively; prefab instances with their
// overrides), then the scene-level "set" blocks (includes first), then every reference
// written in data. Any problem throws LoadError with the complete message.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/json_fields.h"
#include "platform/core/scene.h"

namespace hy::loader {

/// True once the time limit set with SceneLoader::SetTimeLimit has passed.
bool LoadDeadlinePassed();

class Builder {
public:
    explicit Builder(Scene& scene) : scene_(scene) {}

    /// Builds a scene document (its includes first). `sceneName` is the document's own
    /// name, for include cycles.
    void BuildScene(std::shared_ptr<const Json> doc, const std::string& file, const std::string& sceneName);

    /// Builds a prefab as a new root object. The root is built inactive and its wanted
    /// active flag is returned in `wantActive`, so a running scene sees no callbacks
    /// before the instance is complete.
    GameObject* BuildPrefabRoot(const std::string& prefabName, std::optional<Vec2> position,
                                const std::string& name, bool& wantActive);

    /// Applies the scene-level "set" blocks, then resolves every pending reference.
    void Finish();

    /// The first root object created (to discard a failed instance).
    GameObject* firstRoot() const { return firstRoot_; }

private:
    /// The transform and identity keys of an object entry, each optional so that a
    /// prefab instance can lay its own over the prefab's.
    struct Header {
        std::optional<std::string> name, tag;
        std::optional<int> layer;
        std::optional<bool> active, persistent;
        std::optional<Vec3> position;
        bool positionHasZ = false;
        std::optional<float> rotation;
        std::optional<Vec2> scale;
        void LayOver(const Header& base);  // fills what this one leaves unset from base
    };

    Header ParseHeader(const Json& e, const Where& w) const;
    /// The entry's header with `overlay` (an instance's own keys) laid over it.
    Header ParseHeader(const Json& e, const Where& w, const Header* overlay) const;
    GameObject* BuildEntry(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope, int depth,
                           const Header* overlay);
    GameObject* BuildPlain(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope, int depth,
                           const Header* overlay);
    GameObject* BuildInstance(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope,
                              int depth, const Header* overlay);
    GameObject* BuildPrefab(const std::string& prefab, const Where& at, GameObject* parent,
                            const PrefabScope* outer, int depth, const Header& overlay);
    /// Builds the entry's "children" under `parent`.
    void BuildChildren(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope, int depth);
    GameObject* CreateObject(const Header& h, const Where& w, GameObject* parent, const PrefabScope* scope);
    void BuildComponent(GameObject& obj, const Json& c, const Where& w, const PrefabScope* scope);
    void ApplySet(const Json& set, const Where& w, GameObject* root);
    void ApplySceneSet(const Json& set, const Where& w);

    /// Counts one object, include or prefab instance against the load's budget and
    /// checks the time limit now and then.
    void CountPiece(const Where& w);

    void ResolveAll();
    /// Refuses colliders and joints whose geometry Box2D cannot take.
    void CheckGeometry() const;
    void Resolve(PendingRef& r);
    GameObject* FindObject(std::string_view path, const PrefabScope* scope) const;
    GameObject* FindInScene(std::string_view path) const;
    Component* FindComponent(std::string_view text, const PendingRef& r, const std::function<bool(Component*)>& fits,
                             const std::string& what) const;
    void BindHandler(const std::string& text, PendingRef& r);
    const PrefabScope* ScopeOf(const GameObject* obj) const;

    Scene& scene_;
    PendingRefs refs_;
    std::deque<PrefabScope> scopes_;  // stable addresses
    std::unordered_map<const GameObject*, const PrefabScope*> objectScope_;
    std::vector<std::string> includeStack_;
    std::vector<std::string> prefabStack_;
    struct SceneSet {
        const Json* set;
        Where where;
    };
    std::vector<SceneSet> sceneSets_;
    std::vector<std::shared_ptr<const Json>> docs_;  // keeps the documents sceneSets_ points into
    struct GeometryCheck {
        const Component* component;
        Where where;
    };
    std::vector<GeometryCheck> geometryChecks_;
    size_t pieces_ = 0;
    GameObject* firstRoot_ = nullptr;
    bool holdRootInactive_ = false;
    bool heldRootActive_ = true;
};

}  // namespace hy::loader

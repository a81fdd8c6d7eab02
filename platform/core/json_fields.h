// Reading component fields from scene JSON (scene loader internals).
//
// A component entry {"type": "TruckScript", "Torque": 300, "Body": "Body"} is applied
// with ApplyFields: every key but "type" (and "enabled") must be a field that the
// component's Describe lists. Plain values are written at once; references (objects,
// components, handlers) are recorded as PendingRef and resolved once the whole scene
// (or prefab instance) exists.
#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/fields.h"

namespace hy::loader {

using Json = nlohmann::json;

/// Thrown inside the loader with the complete message; caught at the public entry points.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A position in a data file for messages: "<file>: <json path>: <problem>".
struct Where {
    std::string file;
    std::string path;  // e.g. "objects[4].components[1]"; empty at the top of the file
    std::string context;  // appended to messages: where a prefab was instantiated

    Where Key(std::string_view key) const;
    Where Index(size_t i) const;
    /// The path as shown in messages ("(top level)" when empty).
    std::string PathText() const;
    [[noreturn]] void Fail(const std::string& problem) const;
};

/// 'text' for messages: control characters escaped, long texts cut.
std::string Quote(std::string_view text);

// Value conversions; each returns false when the JSON value does not fit.
bool ReadFloat(const Json& j, float& out);   // any finite number in float range
bool ReadInt32(const Json& j, int32_t& out); // integral and in range (3.0 counts)
bool ReadVec2(const Json& j, Vec2& out);     // [x, y]
bool ReadVec3(const Json& j, Vec3& out);     // [x, y, z] or [x, y] with z 0
bool ReadColor(const Json& j, Color& out);   // "#rrggbb", "#rrggbbaa", [r, g, b(, a)] in 0..1

/// The innermost prefab instance an object was written in; names in its fields resolve
/// there first (path from the instance root), then in the enclosing instances, then
/// scene-wide.
struct PrefabScope {
    GameObject* root = nullptr;
    std::string prefabRootName;  // the root's name in the prefab file, before renaming
    const PrefabScope* outer = nullptr;
};

/// A reference written in data, resolved after the build.
struct PendingRef {
    enum class Kind { Object, ObjectList, Component, ComponentList, Handler };
    Kind kind = Kind::Object;
    Component* owner = nullptr;
    std::string field;
    Where where;  // the component entry, for messages
    const PrefabScope* scope = nullptr;
    Json value;  // string, null, or an array of those

    Ref<GameObject>* object = nullptr;
    std::vector<Ref<GameObject>>* objectList = nullptr;
    BoundHandler* handler = nullptr;
    std::function<bool(Component*)> assign;
    std::function<void(size_t)> resize;
    std::function<bool(size_t, Component*)> assignAt;
};

/// Receives the references met while reading fields. A later reference to the same
/// field of the same component replaces an earlier one (overrides win).
class PendingRefs {
public:
    void Add(PendingRef ref);
    std::vector<PendingRef>& items() { return items_; }

private:
    std::vector<PendingRef> items_;
    std::map<std::pair<const Component*, std::string>, size_t> index_;
};

/// How sprite and sound names met in fields are checked (the program sets these at
/// start-up, once it has the sprite library and the sounds; unset: any name goes).
/// An unknown sprite fails the load; `sound` is told of every sound name and where it
/// was met, and warns of one it does not know (the game plays on without it).
struct NameChecks {
    std::function<bool(std::string_view name)> sprite;
    std::string spriteFolder;
    std::function<void(std::string_view name, const std::string& where)> sound;
};
NameChecks& Checks();

/// Applies the fields of one JSON object (a component entry or an override block) to
/// `c`. `skipKeys` are keys that are not fields ("type"). Throws LoadError.
void ApplyFields(Component& c, const Json& fields, const Where& where, const PrefabScope* scope,
                 PendingRefs& refs, std::initializer_list<std::string_view> skipKeys);

/// The names Describe lists as fields (not handlers), in order.
std::vector<std::string> FieldNames(Component& c);

/// Looks up a bindable handler of `c` by name; false if it has none of that name.
bool FindHandler(Component& c, std::string_view name, std::function<void(Component*, int)>& call,
                 bool& takesInt);

}  // namespace hy::loader

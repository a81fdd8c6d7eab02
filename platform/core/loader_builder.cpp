/*
 * Builds the objects of a scene or a prefab from parsed JSON in two stages. BuildScene and
 * BuildPrefabRoot first walk the entries, creating objects, attaching components and writing plain
 * fields, while references, scene-level overrides and geometry checks are only queued. Finish then
 * works through those queues, so it has to run after the building is done. The recursive calls
 * share the parsed documents, the prefab scopes and the stacks of includes and prefabs in
 * progress. A problem found on the way ends the load with a LoadError.
 */
#include "platform/core/loader_builder.h"

#include <algorithm>
#include <charconv>

#include "platform/core/layers.h"
#include "platform/core/loader_files.h"
#include "platform/core/registry.h"

namespace hy::loader {
namespace {

// The first entry is at depth 0, and depth 64 is still accepted. An instance uses up an extra
// level: if it stands at depth 3, the root entry of its prefab is at 4 and the children in that
// file are at 5.
constexpr int kMaxObjectDepth = 64;    // children and prefab nesting together
constexpr size_t kMaxIncludeDepth = 16;
// Objects, includes and prefab instances one load may build: includes and prefabs
// that use each other several times fan out, and would otherwise build without end.
constexpr size_t kMaxPieces = 20000;
constexpr size_t kDeadlineCheckEvery = 64;

constexpr std::string_view kObjectKeys[] = {"name",  "tag",        "layer",      "active",  "position",
                                            "rotation", "scale", "persistent", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab", "name",  "tag",        "layer", "active",  "position",
                                              "rotation", "scale", "persistent", "set",   "children"};
constexpr std::string_view kSceneKeys[] = {"include", "objects", "set"};

// Rejects misspelt keys instead of ignoring them. `e` must be a JSON object. N is deduced from the
// table, so a key added to a table is at once accepted and listed in the message, whether or not
// other code reads it.
template <size_t N>
void CheckKeys(const Json& e, const Where& w, const std::string_view (&known)[N], const char* what) {
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind("//", 0) == 0) continue;  // comments
        if (std::find(std::begin(known), std::end(known), key) != std::end(known)) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        w.Fail("unknown key " + Quote(key) + " in " + what + " (known keys: " + list + ")");
    }
}

std::string Chain(const std::vector<std::string>& stack, const std::string& last) {
    std::string out;
    for (const std::string& s : stack) out += s + " -> ";
    return out + last;
}

// Null and "" both mean that no target is set. Any other value has to be a string, since the
// resolving code reads it with get_ref right after this check.
bool IsUnset(const Json& j) { return j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty()); }

// "Body/Wheel0" -> ("Body", "Wheel0"); "Wheel0" -> ("Wheel0", "").
std::pair<std::string_view, std::string_view> SplitHead(std::string_view path) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

// Budget --------------------------------------------------------------------------

void Builder::CountPiece(const Where& w) {
    // An instance counts once in BuildPrefab and again for each object it makes, so a prefab with
    // a root and two plain children costs 4 pieces. Piece 20000 still passes and the next one
    // fails.
    ++pieces_;
    if (pieces_ > kMaxPieces)
        w.Fail("the scene builds more than " + std::to_string(kMaxPieces) +
               " objects, includes and prefab instances (do includes or prefabs use each other many times?)");
    if (pieces_ % kDeadlineCheckEvery == 0 && LoadDeadlinePassed())
        w.Fail("loading ran past the time limit");
}

// Headers -------------------------------------------------------------------------

void Builder::Header::LayOver(const Header& base) {
    // Values already present win and `base` only fills the gaps, so call this on the header
    // written nearer to the scene. With [5, 2] here and [0, 0, 3] in `base`, the position becomes
    // (5, 2, 3).
    if (!name) name = base.name;
    if (!tag) tag = base.tag;
    if (!layer) layer = base.layer;
    if (!active) active = base.active;
    if (!persistent) persistent = base.persistent;
    if (!rotation) rotation = base.rotation;
    if (!scale) scale = base.scale;
    if (!position) {
        position = base.position;
        positionHasZ = base.positionHasZ;
    } else if (!positionHasZ && base.position) {
        position->z = base.position->z;  // [x, y] on an instance keeps the prefab's depth
        positionHasZ = true;
    }
}

Builder::Header Builder::ParseHeader(const Json& e, const Where& w) const {
    // An absent key leaves its optional empty, which lets LayOver tell "not written" from a
    // written default such as "active": true.
    Header h;
    if (auto it = e.find("name"); it != e.end()) {
        if (!it->is_string()) w.Fail("'name' must be a string");
        const std::string& n = it->get_ref<const std::string&>();
        if (n.find('/') != std::string::npos) w.Fail("object name " + Quote(n) + " may not contain '/'");
        h.name = n;
    }
    if (auto it = e.find("tag"); it != e.end()) {
        if (!it->is_string()) w.Fail("'tag' must be a string");
        h.tag = it->get<std::string>();
    }
    if (auto it = e.find("layer"); it != e.end()) {
        if (!it->is_string()) w.Fail("'layer' must be a layer name");
        const int index = Layers::IndexOf(it->get_ref<const std::string&>());
        if (index < 0) w.Fail("unknown layer " + Quote(it->get_ref<const std::string&>()));
        h.layer = index;
    }
    if (auto it = e.find("active"); it != e.end()) {
        if (!it->is_boolean()) w.Fail("'active' must be true or false");
        h.active = it->get<bool>();
    }
    if (auto it = e.find("persistent"); it != e.end()) {
        if (!it->is_boolean()) w.Fail("'persistent' must be true or false");
        h.persistent = it->get<bool>();
    }
    if (auto it = e.find("position"); it != e.end()) {
        Vec3 p;
        if (!ReadVec3(*it, p)) w.Fail("'position' must be [x, y] or [x, y, z]");
        h.position = p;
        // ReadVec3 fills a missing z with 0, so the array length is the only sign that a depth was
        // written.
        h.positionHasZ = it->size() == 3;
    }
    if (auto it = e.find("rotation"); it != e.end()) {
        float r;
        if (!ReadFloat(*it, r)) w.Fail("'rotation' must be a number (degrees)");
        h.rotation = r;
    }
    if (auto it = e.find("scale"); it != e.end()) {
        Vec2 s;
        if (!ReadVec2(*it, s)) w.Fail("'scale' must be [sx, sy]");
        h.scale = s;
    }
    return h;
}

// The entry's own header is parsed and checked even where `overlay` replaces its values, so a
// malformed value in a prefab fails the load even if the instance overrides it.
Builder::Header Builder::ParseHeader(const Json& e, const Where& w, const Header* overlay) const {
    Header h = ParseHeader(e, w);
    if (!overlay) return h;
    Header merged = *overlay;
    merged.LayOver(h);
    return merged;
}

// Objects -------------------------------------------------------------------------

void Builder::BuildChildren(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope, int depth) {
    auto it = e.find("children");
    if (it == e.end()) return;
    if (!it->is_array()) w.Fail("'children' must be a list");
    const Where cw = w.Key("children");
    for (size_t i = 0; i < it->size(); ++i) BuildEntry((*it)[i], cw.Index(i), parent, scope, depth + 1, nullptr);
}

GameObject* Builder::CreateObject(const Header& h, const Where& w, GameObject* parent, const PrefabScope* scope) {
    CountPiece(w);
    // Tested on the merged header, so a prefab marked persistent in its own file fails when placed
    // under a parent, unless the instance writes false.
    if (h.persistent.value_or(false) && parent) w.Fail("'persistent' is only for root objects");
    GameObject* obj = scene_.CreateObject(h.name.value_or("GameObject"), parent);
    if (!parent && !firstRoot_) firstRoot_ = obj;
    // Transform and layer before any component exists, so nothing reacts to them.
    if (h.position) obj->transform().SetLocalPosition(*h.position);
    if (h.rotation) obj->transform().SetLocalRotation(*h.rotation);
    if (h.scale) obj->transform().SetLocalScale(*h.scale);
    if (h.tag) obj->SetTag(*h.tag);
    if (h.layer) obj->SetLayer(*h.layer);
    // Used once per BuildPrefabRoot: the first root stays inactive while it is being built, and
    // the state it should have had, true if nothing was written, is saved for the caller. Clearing
    // the flag keeps later roots from being held too.
    if (holdRootInactive_ && !parent) {
        heldRootActive_ = h.active.value_or(true);
        holdRootInactive_ = false;
        obj->SetActive(false);
    } else if (h.active) {
        obj->SetActive(*h.active);
    }
    if (h.persistent.value_or(false)) scene_.DontDestroyOnLoad(obj);
    // Objects written directly in a scene get no entry, so ScopeOf returns null for them and their
    // names are looked up scene-wide.
    if (scope) objectScope_[obj] = scope;
    return obj;
}

GameObject* Builder::BuildEntry(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope,
                                int depth, const Header* overlay) {
    if (!e.is_object()) w.Fail("an object entry must be a JSON object");
    if (depth > kMaxObjectDepth)
        w.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    return e.contains("prefab") ? BuildInstance(e, w, parent, scope, depth, overlay)
                                : BuildPlain(e, w, parent, scope, depth, overlay);
}

GameObject* Builder::BuildPlain(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope,
                                int depth, const Header* overlay) {
    CheckKeys(e, w, kObjectKeys, "an object entry");
    const Header h = ParseHeader(e, w, overlay);
    GameObject* obj = CreateObject(h, w, parent, scope);
    if (auto it = e.find("components"); it != e.end()) {
        if (!it->is_array()) w.Fail("'components' must be a list");
        const Where cw = w.Key("components");
        // Fields may name objects that do not exist yet, such as the children built below, because
        // references are only recorded at this point.
        for (size_t i = 0; i < it->size(); ++i) BuildComponent(*obj, (*it)[i], cw.Index(i), scope);
    }
    BuildChildren(e, w, obj, scope, depth);
    return obj;
}

// The order matters: the prefab is built completely, then the extra children are added, then "set"
// is applied, so an override can also reach an added child. Instances nested inside the prefab
// have applied their own "set" by then, so the outermost override of a field is written last and
// wins.
GameObject* Builder::BuildInstance(const Json& e, const Where& w, GameObject* parent, const PrefabScope* scope,
                                   int depth, const Header* overlay) {
    CheckKeys(e, w, kInstanceKeys, "a prefab instance");
    const Json& prefab = e["prefab"];
    if (!prefab.is_string()) w.Fail("'prefab' must be a prefab name");
    const std::string& prefabName = prefab.get_ref<const std::string&>();
    if (!IsValidDataName(prefabName)) w.Fail(Quote(prefabName) + " is not a valid prefab name");
    const Header h = ParseHeader(e, w, overlay);
    GameObject* root = BuildPrefab(prefabName, w, parent, scope, depth, h);
    // Extra children and overrides are written here, so they resolve names from here.
    BuildChildren(e, w, root, scope, depth);
    if (auto it = e.find("set"); it != e.end()) ApplySet(*it, w.Key("set"), root);
    return root;
}

// Returns the root made from the prefab's top entry. That entry may itself be an instance; the
// call then recurses and the overlay travels down, merged at each level, to the object that is
// finally created.
GameObject* Builder::BuildPrefab(const std::string& prefab, const Where& at, GameObject* parent,
                                 const PrefabScope* outer, int depth, const Header& overlay) {
    // Only prefabs still being built are on the stack, so using the same prefab many times side by
    // side is no cycle.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end())
        at.Fail("prefab cycle: " + Chain(prefabStack_, prefab));
    CountPiece(at);
    const std::string path = PrefabPath(prefab);
    std::shared_ptr<const Json> doc = ReadJsonFile(path);
    if (!doc) {
        // An empty `file` means the call came from BuildPrefabRoot, so there is no place in a data
        // file to point at.
        if (at.file.empty()) throw LoadError(path + ": prefab " + Quote(prefab) + " not found");
        at.Fail("prefab " + Quote(prefab) + " not found");
    }
    docs_.push_back(doc);
    // Messages from inside the prefab also say where it was used.
    const std::string context =
        at.file.empty() ? std::string() : " (in prefab instance at " + at.file + ": " + at.PathText() + ")" + at.context;
    // For nested instances the contexts chain from the innermost use outwards, because at.context
    // is appended to the new text.
    const Where top{path, "", context};
    if (!doc->is_object()) top.Fail("a prefab must be one object entry");

    // The address of this element goes into objectScope_ and on to ApplyFields for the pending
    // references, so scopes_ must keep its elements in place while it grows and must live until
    // Finish has run.
    PrefabScope& scope = scopes_.emplace_back();
    scope.outer = outer;
    if (auto it = doc->find("name"); it != doc->end() && it->is_string()) scope.prefabRootName = it->get<std::string>();

    prefabStack_.push_back(prefab);
    GameObject* root = BuildEntry(*doc, top, parent, &scope, depth + 1, &overlay);
    prefabStack_.pop_back();
    // Still null during the build above, which works because names are looked up through the scope
    // only later, in Finish.
    scope.root = root;
    return root;
}

void Builder::BuildComponent(GameObject& obj, const Json& c, const Where& w, const PrefabScope* scope) {
    if (!c.is_object()) w.Fail("a component must be an object with a \"type\"");
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) w.Fail("a component needs a \"type\" naming its component type");
    const std::string& typeName = type->get_ref<const std::string&>();
    std::unique_ptr<Component> made = ComponentRegistry::Create(typeName);
    if (!made) w.Fail("unknown component type " + Quote(typeName));
    // The object takes ownership here, before the fields are applied; `comp` only borrows the
    // component.
    Component* comp = obj.AttachComponent(std::move(made));
    ApplyFields(*comp, c, w, scope, refs_, {"type"});
    if (comp->HasGeometry()) geometryChecks_.push_back({comp, w});
}

// Overrides -----------------------------------------------------------------------

void Builder::ApplySet(const Json& set, const Where& w, GameObject* root) {
    // The last '/' splits a key: "Body/Wheel0/WheelScript" means the component WheelScript on the
    // object Body/Wheel0 below the root. A key without '/' names a component of the root itself.
    if (!set.is_object()) w.Fail("'set' must be an object of \"Child/Path/Type\": {fields}");
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string& key = it.key();
        const Where kw = w.Key(key);
        const size_t slash = key.rfind('/');
        const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
        GameObject* target = root;
        if (slash != std::string::npos) {
            target = root->FindChild(std::string_view(key).substr(0, slash));
            if (!target) kw.Fail("no object " + Quote(key.substr(0, slash)) + " in this prefab instance");
        }
        Component* comp = target->GetComponentByTypeName(typeName);
        if (!comp) kw.Fail("object " + Quote(target->name()) + " has no component " + Quote(typeName));
        ApplyFields(*comp, *it, kw, ScopeOf(target), refs_, {});
    }
}

void Builder::ApplySceneSet(const Json& set, const Where& w) {
    // There is no root to start from as in ApplySet, so the object part is required: "Type" and
    // "/Type" both fail. This runs from Finish, when the objects of included scenes exist too and
    // can be targets.
    if (!set.is_object()) w.Fail("'set' must be an object of \"Object/Type\": {fields}");
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string& key = it.key();
        const Where kw = w.Key(key);
        const size_t slash = key.rfind('/');
        if (slash == std::string::npos || slash == 0)
            kw.Fail(Quote(key) + " must name an object and a component type, e.g. \"LapTimeManager/LapTimeManagerScript\"");
        const std::string objPath = key.substr(0, slash);
        const std::string typeName = key.substr(slash + 1);
        GameObject* target = FindInScene(objPath);
        if (!target) kw.Fail("no object named " + Quote(objPath));
        Component* comp = target->GetComponentByTypeName(typeName);
        if (!comp) kw.Fail("object " + Quote(objPath) + " has no component " + Quote(typeName));
        ApplyFields(*comp, *it, kw, ScopeOf(target), refs_, {});
    }
}

// Scenes and prefabs --------------------------------------------------------------

void Builder::BuildScene(std::shared_ptr<const Json> doc, const std::string& file, const std::string& sceneName) {
    // Keeps the document alive after this call, because sceneSets_ stores a bare pointer into it
    // that Finish reads.
    docs_.push_back(doc);
    const Json& d = *doc;
    const Where top{file, ""};
    if (!d.is_object()) top.Fail("a scene must be a JSON object with \"objects\"");
    CheckKeys(d, top, kSceneKeys, "a scene");
    includeStack_.push_back(sceneName);
    if (auto it = d.find("include"); it != d.end()) {
        const Where iw = top.Key("include");
        if (!it->is_array()) iw.Fail("'include' must be a list of scene names");
        for (size_t i = 0; i < it->size(); ++i) {
            const Where ew = iw.Index(i);
            const Json& v = (*it)[i];
            if (!v.is_string()) ew.Fail("an include must be a scene name");
            const std::string& name = v.get_ref<const std::string&>();
            if (!IsValidDataName(name)) ew.Fail(Quote(name) + " is not a valid scene name");
            // The stack holds just the chain of scenes being read, so a scene included twice side
            // by side is no cycle, and its objects are built twice.
            if (std::find(includeStack_.begin(), includeStack_.end(), name) != includeStack_.end())
                ew.Fail("include cycle: " + Chain(includeStack_, name));
            // The stack already contains the scene being loaded, so a chain can be 16 scenes long
            // including that one.
            if (includeStack_.size() >= kMaxIncludeDepth)
                ew.Fail("includes nest more than " + std::to_string(kMaxIncludeDepth) + " levels deep");
            CountPiece(ew);
            const std::string path = ScenePath(name);
            std::shared_ptr<const Json> included = ReadJsonFile(path);
            if (!included) ew.Fail("scene " + Quote(name) + " not found");
            BuildScene(included, path, name);
        }
    }
    if (auto it = d.find("objects"); it != d.end()) {
        const Where ow = top.Key("objects");
        if (!it->is_array()) ow.Fail("'objects' must be a list of object entries");
        for (size_t i = 0; i < it->size(); ++i) BuildEntry((*it)[i], ow.Index(i), nullptr, nullptr, 0, nullptr);
    }
    // Included scenes have queued their overrides by now. If A includes B, the order is B, then A,
    // so the overrides of A win.
    if (auto it = d.find("set"); it != d.end()) sceneSets_.push_back({&*it, top.Key("set")});
    includeStack_.pop_back();
}

// An empty `name` keeps the name from the prefab. The root comes back inactive, `wantActive` tells
// the caller which state it was meant to have, and references stay unresolved until Finish.
GameObject* Builder::BuildPrefabRoot(const std::string& prefabName, std::optional<Vec2> position,
                                     const std::string& name, bool& wantActive) {
    Header overlay;
    if (position) overlay.position = Vec3(*position, 0.0f);
    if (!name.empty()) {
        if (name.find('/') != std::string::npos)
            throw LoadError("object name " + Quote(name) + " may not contain '/'");
        overlay.name = name;
    }
    holdRootInactive_ = true;
    GameObject* root = BuildPrefab(prefabName, Where{}, nullptr, nullptr, 0, overlay);
    wantActive = heldRootActive_;
    return root;
}

void Builder::Finish() {
    // Scene overrides come first because ApplyFields may add or replace pending references, which
    // ResolveAll then has to see.
    for (const SceneSet& s : sceneSets_) ApplySceneSet(*s.set, s.where);
    ResolveAll();
    CheckGeometry();
}

void Builder::CheckGeometry() const {
    // Once every override and transform is in place: shapes and anchors scale with
    // their objects, so a field that is fine alone can be out of range on its body.
    for (const GeometryCheck& g : geometryChecks_) {
        const std::string problem = g.component->GeometryProblem();
        if (!problem.empty())
            g.where.Fail(std::string(g.component->TypeName()) + " on object " + Quote(g.component->gameObject()->name()) +
                         ": " + problem);
    }
}

// References ----------------------------------------------------------------------

const PrefabScope* Builder::ScopeOf(const GameObject* obj) const {
    auto it = objectScope_.find(obj);
    return it == objectScope_.end() ? nullptr : it->second;
}

// A match on the first part alone does not end the search: with two objects named Truck,
// "Truck/Body" goes on to the second if the first has no Body. Active state and pending
// destruction are tested on the first object only, not on the child found below it.
GameObject* Builder::FindInScene(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto [head, rest] = SplitHead(path);
    // Scene::Find order: active objects first, then inactive ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (GameObject* o : scene_.objects()) {
            if (o->destroyRequested() || o->name() != head || o->activeInHierarchy() != (pass == 0)) continue;
            if (rest.empty()) return o;
            if (GameObject* c = o->FindChild(rest)) return c;
        }
    }
    return nullptr;
}

// Goes from the innermost instance outwards and then to the scene, so a name inside the prefab
// hides the same name elsewhere. If a prefab root Truck was renamed Player, both "Truck/Body" and
// "Player/Body" find its Body, and so does plain "Body".
GameObject* Builder::FindObject(std::string_view path, const PrefabScope* scope) const {
    if (path.empty()) return nullptr;
    auto [head, rest] = SplitHead(path);
    for (const PrefabScope* s = scope; s; s = s->outer) {
        GameObject* root = s->root;
        if (!root) continue;
        if (head == root->name() || (!s->prefabRootName.empty() && head == s->prefabRootName)) {
            if (rest.empty()) return root;
            if (GameObject* c = root->FindChild(rest)) return c;
        }
        if (GameObject* c = root->FindChild(path)) return c;
    }
    return FindInScene(path);
}

// Takes "Object/Type" or just an object path, and fails the load instead of returning null. `fits`
// may store the component as a side effect, which Resolve relies on, so the search has to stop at
// its first true result.
Component* Builder::FindComponent(std::string_view text, const PendingRef& r,
                                  const std::function<bool(Component*)>& fits, const std::string& what) const {
    const size_t slash = text.rfind('/');
    if (slash != std::string_view::npos) {
        const std::string_view objPath = text.substr(0, slash);
        const std::string_view typeName = text.substr(slash + 1);
        GameObject* o = FindObject(objPath, r.scope);
        if (o) {
            if (Component* c = o->GetComponentByTypeName(typeName)) {
                if (fits(c)) return c;
                r.where.Fail(what + ": " + Quote(typeName) + " on " + Quote(objPath) +
                             " is not a component this field can hold");
            }
        }
        // The last part of a text like "Body/Wheel0" may be a type or a child object. A miss is
        // reported here only if it is a registered type; otherwise the whole text is tried as an
        // object path below.
        if (ComponentRegistry::Has(typeName)) {
            if (!o) r.where.Fail(what + ": no object named " + Quote(objPath));
            r.where.Fail(what + ": object " + Quote(objPath) + " has no component " + Quote(typeName));
        }
    }
    GameObject* o = FindObject(text, r.scope);
    if (!o) r.where.Fail(what + ": no object named " + Quote(text));
    for (const auto& c : o->components())
        if (fits(c.get())) return c.get();
    r.where.Fail(what + ": object " + Quote(text) + " has no component that this field can hold");
}

// `text` must not be empty, because its last character is read; Resolve ensures that with IsUnset.
// "Door/DoorScript.Open(3)" is taken apart from the right: the '(' at 20 gives the argument 3, the
// '.' at 15 gives the method Open, and the last '/' before it, at 4, separates the object Door
// from the type DoorScript.
void Builder::BindHandler(const std::string& text, PendingRef& r) {
    const std::string what = "field '" + r.field + "' of " + r.owner->TypeName();
    // Does not return, since Fail throws, so the code after a call can rely on the condition just
    // tested.
    auto bad = [&] {
        r.where.Fail(what + ": handler " + Quote(text) +
                     " must be \"Object/Type.Method\" or \"Object/Type.Method(3)\"");
    };
    std::string_view s = text;
    bool hasArg = false;
    int32_t arg = 0;
    if (s.back() == ')') {
        const size_t open = s.rfind('(');
        if (open == std::string_view::npos) bad();
        const std::string_view argText = s.substr(open + 1, s.size() - open - 2);
        // Parsing stops at the first character that does not belong to the number, so `end` is
        // compared to reject "3x"; `ec` catches values that do not fit 32 bits.
        auto [end, ec] = std::from_chars(argText.data(), argText.data() + argText.size(), arg);
        if (argText.empty() || ec != std::errc() || end != argText.data() + argText.size())
            r.where.Fail(what + ": handler argument " + Quote(argText) + " must be a whole number");
        hasArg = true;
        s = s.substr(0, open);
    }
    const size_t dot = s.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == s.size()) bad();
    const size_t slash = s.rfind('/', dot);
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == dot) bad();
    const std::string_view objPath = s.substr(0, slash);
    const std::string_view typeName = s.substr(slash + 1, dot - slash - 1);
    const std::string_view method = s.substr(dot + 1);

    GameObject* o = FindObject(objPath, r.scope);
    if (!o) r.where.Fail(what + ": no object named " + Quote(objPath));
    Component* comp = o->GetComponentByTypeName(typeName);
    if (!comp) r.where.Fail(what + ": object " + Quote(objPath) + " has no component " + Quote(typeName));
    std::function<void(Component*, int)> call;
    bool takesInt = false;
    if (!FindHandler(*comp, method, call, takesInt))
        r.where.Fail(what + ": " + std::string(typeName) + " has no handler " + Quote(method));
    if (takesInt && !hasArg)
        r.where.Fail(what + ": handler " + Quote(method) + " of " + std::string(typeName) +
                     " needs an int argument, e.g. \"" + std::string(s) + "(1)\"");
    if (!takesInt && hasArg)
        r.where.Fail(what + ": handler " + Quote(method) + " of " + std::string(typeName) + " takes no argument");
    BoundHandler bound;
    bound.target = Ref<Component>(comp);
    bound.call = std::move(call);
    bound.argument = arg;
    bound.description = text;
    *r.handler = std::move(bound);
}

void Builder::Resolve(PendingRef& r) {
    const std::string what = "field '" + r.field + "' of " + r.owner->TypeName();
    auto object = [&](const Json& j) -> GameObject* {
        if (IsUnset(j)) return nullptr;
        const std::string& name = j.get_ref<const std::string&>();
        GameObject* o = FindObject(name, r.scope);
        if (!o) r.where.Fail(what + ": no object named " + Quote(name));
        return o;
    };
    switch (r.kind) {
        case PendingRef::Kind::Object:
            *r.object = object(r.value);
            break;
        case PendingRef::Kind::ObjectList: {
            std::vector<Ref<GameObject>> list;
            // Unset entries become null references instead of being dropped, so the others keep
            // their positions from the data.
            for (const Json& j : r.value) list.emplace_back(object(j));
            *r.objectList = std::move(list);
            break;
        }
        case PendingRef::Kind::Component:
            // The returned pointer is not needed: r.assign, passed as `fits`, is what writes the
            // field. An unset value writes nothing here.
            if (!IsUnset(r.value)) FindComponent(r.value.get_ref<const std::string&>(), r, r.assign, what);
            break;
        case PendingRef::Kind::ComponentList:
            // Sized first because assignAt writes by index. An unset entry is skipped, and its
            // slot stays as resize left it.
            r.resize(r.value.size());
            for (size_t i = 0; i < r.value.size(); ++i) {
                if (IsUnset(r.value[i])) continue;
                FindComponent(r.value[i].get_ref<const std::string&>(), r,
                              [&](Component* c) { return r.assignAt(i, c); },
                              what + " (entry " + std::to_string(i) + ")");
            }
            break;
        case PendingRef::Kind::Handler:
            // Writing an empty handler drops any binding the field already had.
            if (IsUnset(r.value))
                *r.handler = BoundHandler{};
            else
                BindHandler(r.value.get_ref<const std::string&>(), r);
            break;
    }
}

void Builder::ResolveAll() {
    for (PendingRef& r : refs_.items()) Resolve(r);
}

}  // namespace hy::loader

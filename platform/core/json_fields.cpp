/*
 * Fills a component's members from a JSON object, with the component's own Describe as the list of
 * what may appear. ApplyFields walks Describe once to collect names and reject unknown keys, then
 * again with a reader that converts the values present. References and handlers are only checked
 * for shape and queued in PendingRefs with pointers to the members they will fill, so the
 * component must stay in place until they are resolved. Bad values end in Where::Fail, which
 * throws a LoadError naming the file and the path.
 */
#include "platform/core/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.h"
#include "platform/core/outside_text.h"

namespace hy::loader {

// Messages --------------------------------------------------------------------

namespace {
// Control characters escaped and long texts cut, so data never garbles a log line.
std::string Clean(std::string_view text) { return EscapeForMessage(text); }
}  // namespace

std::string Quote(std::string_view text) { return "'" + Clean(text) + "'"; }

// Returns a new Where and leaves this one unchanged, so a caller can go down several branches from
// one parent. From path "a[2]", key "b" gives "a[2].b"; at the top level no dot is put in front.
// The key comes from data and is cleaned before it enters a message.
Where Where::Key(std::string_view key) const {
    return {file, path.empty() ? Clean(key) : path + "." + Clean(key), context};
}

Where Where::Index(size_t i) const { return {file, path + "[" + std::to_string(i) + "]", context}; }

std::string Where::PathText() const { return path.empty() ? "(top level)" : path; }

// Always throws. `context` is appended directly after the problem, so it has to bring its own
// separator.
void Where::Fail(const std::string& problem) const { throw LoadError(file + ": " + PathText() + ": " + problem + context); }

// Values ----------------------------------------------------------------------

bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is tested as a double, before narrowing, because converting a value beyond float's
    // range is undefined. On failure `out` keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadInt32(const Json& j, int32_t& out) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Unsigned values are tested first because the JSON library's is_number_integer is true for
    // them too. Read as int64_t, a huge value such as 2^64 - 1 would turn into -1 and pass the
    // range test.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        if (i < lo || i > hi) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Accepts numbers written with a point or exponent if they are whole: 3.0 and 1e3 pass,
        // 2.5 does not. The range test comes before the cast, and a double holds both 32-bit
        // limits exactly.
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

bool ReadVec2(const Json& j, Vec2& out) {
    Vec2 v;
    // The size is tested before the elements are read, and the result is built in a local, so a
    // bad second number does not leave `out` half changed.
    if (!j.is_array() || j.size() != 2 || !ReadFloat(j[0], v.x) || !ReadFloat(j[1], v.y)) return false;
    out = v;
    return true;
}

bool ReadVec3(const Json& j, Vec3& out) {
    Vec3 v;
    // With two numbers, z comes from a fresh Vec3 and not from what `out` held before.
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    if (!ReadFloat(j[0], v.x) || !ReadFloat(j[1], v.y)) return false;
    if (j.size() == 3 && !ReadFloat(j[2], v.z)) return false;
    out = v;
    return true;
}

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

// Takes a hex string or an array of numbers. Alpha is 1 when it is not given, and `out` is written
// only after every channel has been read.
bool ReadColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Each channel uses two digits after the '#': seven characters give three rounds, nine
        // give four. "#ff8000" becomes 1.0, 128/255 (about 0.5), 0.0 and alpha 1.0.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    // Array channels are already fractions, so [255, 0, 0] is rejected, not scaled.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadFloat(j[i], channel[i]) || channel[i] < 0.0f || channel[i] > 1.0f) return false;
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

// Pending references --------------------------------------------------------------

void PendingRefs::Add(PendingRef ref) {
    // Each owner and field has one entry. The index stores the position a new item would take;
    // when the pair is already known, the new reference replaces the old one at its first
    // position, so the last value given is the one that counts. The key is built before `ref` is
    // moved from.
    auto [it, added] = index_.try_emplace({ref.owner, ref.field}, items_.size());
    if (added)
        items_.push_back(std::move(ref));
    else
        items_[it->second] = std::move(ref);
}

// Names of sprites and sounds ------------------------------------------------------

NameChecks& Checks() {
    // One shared set of checks, made at the first call and returned by reference so that callers
    // can install their functions. A check that is not set is skipped by the reader.
    static NameChecks checks;
    return checks;
}

// Visitors ------------------------------------------------------------------------

namespace {

/// A visitor that does nothing but report each name it meets.
class NameVisitor : public Fields {
public:
    // Called for values and references, but not for handlers, as HandlerRaw keeps its empty
    // default in this class.
    virtual void Named(const char* name) = 0;

    void Field(const char* n, bool&) override { Named(n); }
    void Field(const char* n, int32_t&) override { Named(n); }
    void Field(const char* n, float&) override { Named(n); }
    void Field(const char* n, std::string&) override { Named(n); }
    void Field(const char* n, Vec2&) override { Named(n); }
    void Field(const char* n, Vec3&) override { Named(n); }
    void Field(const char* n, Color&) override { Named(n); }
    void Field(const char* n, SpriteRef&) override { Named(n); }
    void Field(const char* n, AudioRef&) override { Named(n); }
    void Field(const char* n, BoundHandler&) override { Named(n); }
    void Field(const char* n, Ref<GameObject>&) override { Named(n); }
    void Field(const char* n, std::vector<int32_t>&) override { Named(n); }
    void Field(const char* n, std::vector<float>&) override { Named(n); }
    void Field(const char* n, std::vector<std::string>&) override { Named(n); }
    void Field(const char* n, std::vector<Vec2>&) override { Named(n); }
    void Field(const char* n, std::vector<SpriteRef>&) override { Named(n); }
    void Field(const char* n, std::vector<Ref<GameObject>>&) override { Named(n); }
    void ComponentRef(const char* n, const std::function<bool(Component*)>&) override { Named(n); }
    void ComponentRefList(const char* n, const std::function<void(size_t)>&,
                          const std::function<bool(size_t, Component*)>&) override {
        Named(n);
    }
    using Fields::Field;
};

// Keeps the names in the order Describe gives them.
class NameCollector : public NameVisitor {
public:
    std::vector<std::string> names;
    void Named(const char* name) override { names.emplace_back(name); }
};

// Looks for one handler by name and ignores the fields. Describe cannot be stopped early, so after
// the first match the `found` flag makes later ones fall through.
class HandlerFinder : public NameVisitor {
public:
    explicit HandlerFinder(std::string_view wanted) : wanted_(wanted) {}
    void Named(const char*) override {}
    void HandlerRaw(const char* name, std::function<void(Component*, int)> call, bool takesInt) override {
        if (found || wanted_ != name) return;
        found = true;
        this->call = std::move(call);
        this->takesInt = takesInt;
    }
    bool found = false;
    std::function<void(Component*, int)> call;
    bool takesInt = false;

private:
    // Only a view, so the text searched for must outlive the finder.
    std::string_view wanted_;
};

/// Reads the fields present in a JSON object; references go to PendingRefs.
class JsonReader : public Fields {
public:
    // Stores references to its arguments, so it must not outlive the call that made it.
    JsonReader(Component& c, const Json& obj, const Where& where, const PrefabScope* scope, PendingRefs& refs)
        : c_(c), obj_(obj), where_(where), scope_(scope), refs_(refs) {}

    void Field(const char* n, bool& v) override {
        // A missing key leaves the member at its current value; this holds for the other field
        // types too. Bad does not return, so the conversion below runs only on a value of the
        // right type.
        if (const Json* j = Get(n)) {
            if (!j->is_boolean()) Bad(n, "true or false");
            v = j->get<bool>();
        }
    }
    void Field(const char* n, int32_t& v) override {
        if (const Json* j = Get(n))
            if (!ReadInt32(*j, v)) Bad(n, "a whole number in 32-bit range");
    }
    void Field(const char* n, float& v) override {
        if (const Json* j = Get(n))
            if (!ReadFloat(*j, v)) Bad(n, "a number");
    }
    void Field(const char* n, std::string& v) override {
        if (const Json* j = Get(n)) {
            if (!j->is_string()) Bad(n, "a string");
            v = j->get<std::string>();
        }
    }
    void Field(const char* n, Vec2& v) override {
        if (const Json* j = Get(n))
            if (!ReadVec2(*j, v)) Bad(n, "[x, y]");
    }
    void Field(const char* n, Vec3& v) override {
        if (const Json* j = Get(n))
            if (!ReadVec3(*j, v)) Bad(n, "[x, y] or [x, y, z]");
    }
    void Field(const char* n, Color& v) override {
        if (const Json* j = Get(n))
            if (!ReadColor(*j, v)) Bad(n, "a color \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1");
    }
    void Field(const char* n, SpriteRef& v) override {
        if (const Json* j = Get(n)) {
            if (!j->is_string() && !j->is_null()) Bad(n, "a sprite name or null");
            // Null clears the name. The new SpriteRef also drops any sprite pointer resolved
            // earlier, so name and pointer cannot disagree.
            v = SpriteRef{j->is_null() ? std::string() : j->get<std::string>()};
            CheckSprite(n, v.name, "");
        }
    }
    void Field(const char* n, AudioRef& v) override {
        if (const Json* j = Get(n)) {
            if (!j->is_string() && !j->is_null()) Bad(n, "a sound name or null");
            v = AudioRef{j->is_null() ? std::string() : j->get<std::string>()};
            // The sound check receives the full place text as well as the name, and its result is
            // not used here: reading goes on unless the check itself throws. An unknown sprite, by
            // contrast, fails at once.
            if (!v.name.empty() && Checks().sound) Checks().sound(v.name, where_.file + ": " + where_.PathText() + ": " + Named(n));
        }
    }
    void Field(const char* n, BoundHandler& v) override {
        if (const Json* j = Get(n)) {
            if (!j->is_string() && !j->is_null()) Bad(n, "a handler \"Object/Type.Method\" or null");
            // Nothing is bound yet. The entry remembers where the handler goes, and `v` keeps its
            // current value until the queue is resolved.
            PendingRef r = Pending(n, PendingRef::Kind::Handler, *j);
            r.handler = &v;
            refs_.Add(std::move(r));
        }
    }
    void Field(const char* n, Ref<GameObject>& v) override {
        if (const Json* j = Get(n)) {
            if (!j->is_string() && !j->is_null()) Bad(n, "an object name or null");
            PendingRef r = Pending(n, PendingRef::Kind::Object, *j);
            r.object = &v;
            refs_.Add(std::move(r));
        }
    }
    void Field(const char* n, std::vector<int32_t>& v) override {
        List(n, v, "whole numbers", "a whole number in 32-bit range", [](const Json& j, int32_t& out) {
            return ReadInt32(j, out);
        });
    }
    void Field(const char* n, std::vector<float>& v) override {
        List(n, v, "numbers", "a number", [](const Json& j, float& out) { return ReadFloat(j, out); });
    }
    void Field(const char* n, std::vector<std::string>& v) override {
        List(n, v, "strings", "a string", [](const Json& j, std::string& out) {
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        });
    }
    void Field(const char* n, std::vector<Vec2>& v) override {
        List(n, v, "[x, y] points", "[x, y]", [](const Json& j, Vec2& out) { return ReadVec2(j, out); });
    }
    void Field(const char* n, std::vector<SpriteRef>& v) override {
        // Null is accepted for a single sprite but not inside a list, where each entry has to be a
        // string.
        List(n, v, "sprite names", "a sprite name", [](const Json& j, SpriteRef& out) {
            if (!j.is_string()) return false;
            out = SpriteRef{j.get<std::string>()};
            return true;
        });
        // Without this test, a list the JSON does not mention would still have its existing
        // entries checked. The check waits until the list is read so that the message can give the
        // entry's index.
        if (Get(n))
            for (size_t i = 0; i < v.size(); ++i) CheckSprite(n, v[i].name, "entry " + std::to_string(i) + " of ");
    }
    void Field(const char* n, std::vector<Ref<GameObject>>& v) override {
        if (const Json* j = Get(n)) {
            CheckNameList(n, *j, "object names");
            PendingRef r = Pending(n, PendingRef::Kind::ObjectList, *j);
            r.objectList = &v;
            refs_.Add(std::move(r));
        }
    }
    void ComponentRef(const char* n, const std::function<bool(Component*)>& assign) override {
        if (const Json* j = Get(n)) {
            if (!j->is_string() && !j->is_null()) Bad(n, "an object name (\"obj\" or \"obj/Type\") or null");
            PendingRef r = Pending(n, PendingRef::Kind::Component, *j);
            r.assign = assign;
            refs_.Add(std::move(r));
        }
    }
    void ComponentRefList(const char* n, const std::function<void(size_t)>& resize,
                          const std::function<bool(size_t, Component*)>& assign) override {
        if (const Json* j = Get(n)) {
            CheckNameList(n, *j, "object names (\"obj\" or \"obj/Type\")");
            PendingRef r = Pending(n, PendingRef::Kind::ComponentList, *j);
            // The callbacks refer to the component's own vector. `resize` must run before
            // `assignAt`, because it creates the empty references that are then filled by index.
            r.resize = resize;
            r.assignAt = assign;
            refs_.Add(std::move(r));
        }
    }
    using Fields::Field;

private:
    // Null means the key is absent. A JSON null gives a valid pointer, which lets the fields tell
    // "not mentioned" from "cleared".
    const Json* Get(const char* name) const {
        auto it = obj_.find(name);
        return it == obj_.end() ? nullptr : &*it;
    }
    std::string Named(const char* name) const {
        return std::string("field '") + name + "' of " + c_.TypeName();
    }
    [[noreturn]] void Bad(const char* name, const std::string& what) const {
        where_.Fail(Named(name) + " must be " + what);
    }
    void CheckSprite(const char* n, const std::string& name, const std::string& entry) const {
        // An empty name means no sprite and passes, and so does every name while no sprite check
        // is installed.
        if (name.empty() || !Checks().sprite || Checks().sprite(name)) return;
        where_.Fail(entry + Named(n) + ": unknown sprite " + Quote(name) + " (not in any file of " +
                    Checks().spriteFolder + ")");
    }
    template <class T, class ReadFn>
    void List(const char* n, std::vector<T>& v, const char* plural, const char* single, ReadFn read) {
        const Json* j = Get(n);
        if (!j) return;
        if (!j->is_array()) Bad(n, std::string("a list of ") + plural);
        // The entries are read into a separate list that replaces the old one only when all are
        // good. It does not append, so [] empties the member.
        std::vector<T> out(j->size());
        for (size_t i = 0; i < j->size(); ++i)
            if (!read((*j)[i], out[i]))
                where_.Fail("entry " + std::to_string(i) + " of " + Named(n) + " must be " + single);
        v = std::move(out);
    }
    void CheckNameList(const char* n, const Json& j, const char* plural) const {
        // Null entries are allowed in reference lists, so an entry can stay empty without shifting
        // the ones after it.
        if (!j.is_array()) Bad(n, std::string("a list of ") + plural);
        for (size_t i = 0; i < j.size(); ++i)
            if (!j[i].is_string() && !j[i].is_null())
                where_.Fail("entry " + std::to_string(i) + " of " + Named(n) + " must be an object name or null");
    }
    // Fills the part common to all kinds of reference; the caller adds the destination. Place and
    // value are copied into the entry, but owner and scope are plain pointers and must stay valid
    // until it is resolved.
    PendingRef Pending(const char* n, PendingRef::Kind kind, const Json& value) const {
        PendingRef r;
        r.kind = kind;
        r.owner = &c_;
        r.field = n;
        r.where = where_;
        r.scope = scope_;
        r.value = value;
        return r;
    }

    Component& c_;
    const Json& obj_;
    const Where& where_;
    const PrefabScope* scope_;
    PendingRefs& refs_;
};

}  // namespace

// Handlers are not in this list, so ApplyFields rejects a handler's name used as a field key.
std::vector<std::string> FieldNames(Component& c) {
    NameCollector collector;
    c.Describe(collector);
    return std::move(collector.names);
}

// When nothing matches, `call` and `takesInt` are left as they were. `takesInt` tells the caller
// whether the handler uses its int argument; the stored call accepts one either way.
bool FindHandler(Component& c, std::string_view name, std::function<void(Component*, int)>& call, bool& takesInt) {
    HandlerFinder finder(name);
    c.Describe(finder);
    if (!finder.found) return false;
    call = std::move(finder.call);
    takesInt = finder.takesInt;
    return true;
}

// Checks the keys before reading any field, so a misspelled name stops the load before the reader
// changes a member. Keys in `skipKeys` are exempt from this check only: if Describe lists a field
// of the same name, the reader still reads it.
void ApplyFields(Component& c, const Json& fields, const Where& where, const PrefabScope* scope, PendingRefs& refs,
                 std::initializer_list<std::string_view> skipKeys) {
    if (!fields.is_object()) where.Fail(std::string("the fields of ") + c.TypeName() + " must be an object");
    const std::vector<std::string> names = FieldNames(c);
    // A component may describe a field called "enabled" itself. Then the key belongs to that field
    // and the reader handles it; otherwise it switches the component on or off.
    const bool enabledIsField = std::find(names.begin(), names.end(), "enabled") != names.end();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skipKeys.begin(), skipKeys.end(), key) != skipKeys.end()) continue;
        if (key == "enabled" && !enabledIsField) {
            if (!it->is_boolean()) where.Fail(std::string("'enabled' of ") + c.TypeName() + " must be true or false");
            // Takes effect during the key check, so the component is already switched when its
            // other fields are read.
            c.SetEnabled(it->get<bool>());
            continue;
        }
        if (std::find(names.begin(), names.end(), key) == names.end())
            where.Fail("field " + Quote(key) + " is not a field of " + c.TypeName());
    }
    // The second walk follows the order of Describe, not the order of keys in the JSON, so
    // references are queued in that order too.
    JsonReader reader(c, fields, where, scope, refs);
    c.Describe(reader);
}

}  // namespace hy::loader

/*
 * Sets the platform up once, gives a run its own clock, input and preferences file, and turns the
 * state of scene objects into numbers and yes/no answers. StartUp fills the process-wide
 * registries, settings and layers. BeginRun and EndRun bracket a run and share one file-level
 * path, which decides whether a preferences file is deleted at the end. FindPath supplies the
 * objects that ReadValue, IsStill and AreTouching inspect, and PlayReplay advances the app frame
 * by frame. The level name helpers work on strings alone.
 */
#include "tools/tool_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <filesystem>

#include <unistd.h>

#include "game/level/base_item.h"
#include "game/level/lap_time_manager.h"
#include "game/register.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/app/settings.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Empty when the caller named a preferences file, which is how EndRun knows to leave that file
// alone. It holds one path, so a second BeginRun forgets the first run's file.
fs::path scratchPrefs;

// Reads one named number, bool or list length out of a component's fields.
class FieldReader : public hy::Fields {
public:
    explicit FieldReader(std::string name) : name_(std::move(name)) {}
    // Stays empty when no field has the name, or when the field has a type that is ignored here,
    // such as a string or a vector.
    std::optional<double> value;

    void Field(const char* n, bool& v) override { Take(n, v ? 1.0 : 0.0); }
    void Field(const char* n, int32_t& v) override { Take(n, v); }
    void Field(const char* n, float& v) override { Take(n, v); }
    void Field(const char*, std::string&) override {}
    void Field(const char*, hy::Vec2&) override {}
    void Field(const char*, hy::Vec3&) override {}
    void Field(const char*, hy::Color&) override {}
    void Field(const char*, hy::SpriteRef&) override {}
    void Field(const char*, hy::AudioRef&) override {}
    void Field(const char*, hy::BoundHandler&) override {}
    void Field(const char* n, hy::Ref<hy::GameObject>& v) override { Take(n, v ? 1.0 : 0.0); }
    void Field(const char* n, std::vector<int32_t>& v) override { Take(n, static_cast<double>(v.size())); }
    void Field(const char* n, std::vector<float>& v) override { Take(n, static_cast<double>(v.size())); }
    void Field(const char* n, std::vector<std::string>& v) override { Take(n, static_cast<double>(v.size())); }
    void Field(const char* n, std::vector<hy::Vec2>& v) override { Take(n, static_cast<double>(v.size())); }
    void Field(const char* n, std::vector<hy::SpriteRef>& v) override { Take(n, static_cast<double>(v.size())); }
    void Field(const char* n, std::vector<hy::Ref<hy::GameObject>>& v) override {
        Take(n, static_cast<double>(v.size()));
    }
    void ComponentRef(const char*, const std::function<bool(hy::Component*)>&) override {}
    void ComponentRefList(const char*, const std::function<void(size_t)>&,
                          const std::function<bool(size_t, hy::Component*)>&) override {}

private:
    void Take(const char* n, double v) {
        // The first match wins. The test is for presence, not for zero, so a first reading of 0 is
        // kept.
        if (!value && name_ == n) value = v;
    }
    std::string name_;
};

void CollectBodies(hy::GameObject& obj, std::vector<hy::Rigidbody*>& out) {
    // Returning here skips the whole subtree, so bodies under an inactive parent never count as
    // moving.
    if (!obj.activeInHierarchy()) return;
    if (auto* rb = obj.GetComponent<hy::Rigidbody>(); rb && rb->bodyType() == hy::BodyType::Dynamic) out.push_back(rb);
    for (hy::GameObject* c : obj.children()) CollectBodies(*c, out);
}

// Unlike CollectBodies this does not test for active objects, so colliders of inactive children
// are collected too.
void CollectColliders(hy::GameObject& obj, std::vector<hy::Collider*>& out) {
    std::vector<hy::Collider*> own;
    obj.GetComponents(own);
    out.insert(out.end(), own.begin(), own.end());
    for (hy::GameObject* c : obj.children()) CollectColliders(*c, out);
}

// Items of the level lying wholly in the load area of the vehicle with catalogue number `id`.
int ItemsLoaded(int32_t id) {
    hy::GameObject* ltmObj = hy::FindObject("LapTimeManager");
    auto* ltm = ltmObj ? ltmObj->GetComponent<game::LapTimeManagerScript>() : nullptr;
    if (!ltm) return 0;
    int n = 0;
    for (const auto& item : ltm->ListOfActiveItemScripts) {
        // Without the empty test, an item inside no vehicle would pass the check below and count
        // for every id.
        if (!item || item->ListOfCarIdsWhereCornersAreInside.empty()) continue;
        bool all = true;
        // Every entry must be this vehicle: a list of 7, 7, 7 counts for id 7, while 7, 7, 3
        // counts for neither 7 nor 3.
        for (int32_t car : item->ListOfCarIdsWhereCornersAreInside) all = all && car == id;
        n += all ? 1 : 0;
    }
    return n;
}

}  // namespace

bool StartUp(const std::string& dataRoot, std::string& error) {
    hy::RegisterPlatformComponents();
    game::RegisterGameComponents();
    hy::SceneLoader::SetDataRoot(dataRoot);
    if (!hy::Settings::Load(hy::SceneLoader::DataRoot() + "/settings.json", error)) return false;
    // As the game does: bad sprite data is refused, and a scene may name only sprites
    // that exist (a misspelt one would pass headless and stop the level in a window).
    if (const auto& problems = hy::SpriteLibrary::Problems(); !problems.empty()) {
        error = "the sprites in " + hy::SceneLoader::DataRoot() + "/sprites have " + std::to_string(problems.size()) +
                " problem(s), listed above";
        return false;
    }
    hy::SceneLoader::SetSpriteCheck(hy::SpriteLibrary::Has, hy::SceneLoader::DataRoot() + "/sprites");
    // Layer names and pairs come from the settings, so this has to follow a successful Load. Pairs
    // are only ever switched off here.
    hy::Layers::Reset();
    hy::Layers::Define(hy::Settings::LayerNames());
    for (auto [a, b] : hy::Settings::NonCollidingPairs()) hy::Layers::SetCollides(a, b, false);
    return true;
}

void BeginRun(bool touch, const std::string& tag, const std::string& prefsPath) {
    hy::Time::Reset();
    hy::Input::Reset();
    hy::Input::SetTouchPlatform(touch);
    if (!prefsPath.empty()) {
        // Drops any earlier scratch path, so that EndRun cannot delete a file on behalf of a run
        // that uses a named one.
        scratchPrefs.clear();
        hy::Prefs::Open(prefsPath);
        return;
    }
    // The process id keeps two runs of a tool at once (by two people, or two checkouts) apart.
    scratchPrefs = fs::temp_directory_path() /
                   ("haulyard-tool-prefs-" + tag + "-" + std::to_string(getpid()) + ".json");
    std::error_code ec;
    // A leftover file with the same tag and process id would feed old preferences into this run,
    // so it goes before Open. The error code keeps a missing file from throwing.
    fs::remove(scratchPrefs, ec);
    hy::Prefs::Open(scratchPrefs.string());
}

void EndRun() {
    std::error_code ec;
    if (!scratchPrefs.empty()) fs::remove(scratchPrefs, ec);
}

hy::GameObject* FindPath(const std::string& path) {
    const size_t slash = path.find('/');
    // Without a slash, substr gets npos and returns the whole path. "truck/Body/Wheel" looks up
    // the root "truck" and hands "Body/Wheel" to FindChild.
    hy::GameObject* root = hy::FindObject(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
}

// Built-in names are tested before component fields, so a field that is itself called "speed" or
// "loaded" can be reached only as Type.Field. `error` is written only when nullopt is returned.
std::optional<double> ReadValue(hy::GameObject& obj, const std::string& property, std::string& error) {
    const hy::Vec3 p = obj.transform().Position();
    if (property == "x") return p.x;
    if (property == "y") return p.y;
    if (property == "angle") return obj.transform().Rotation();
    if (property == "vx" || property == "vy" || property == "speed" || property == "spin") {
        auto* rb = obj.GetComponent<hy::Rigidbody>();
        if (!rb) {
            error = "'" + obj.name() + "' has no rigid body for " + property;
            return std::nullopt;
        }
        const hy::Vec2 v = rb->velocity();
        if (property == "vx") return v.x;
        if (property == "vy") return v.y;
        if (property == "speed") return std::hypot(v.x, v.y);
        return rb->angularVelocity();
    }
    if (property == "loaded") {
        auto* car = obj.GetComponent<game::BaseCarScript>();
        if (!car) {
            error = "'" + obj.name() + "' is no vehicle (loaded counts the items in a vehicle's load area)";
            return std::nullopt;
        }
        return ItemsLoaded(car->Id);
    }
    if (property == "grabbed" || property == "active" || property == "handbrake" || property == "inside") {
        // The state the game keeps in code rather than scene fields.
        if (auto* car = obj.GetComponent<game::BaseCarScript>()) {
            if (property == "grabbed") return car->ItemIsGrabbed ? 1 : 0;
            if (property == "active") return car->InputEnabled ? 1 : 0;
            if (property == "handbrake") return car->HandbrakeIsOn ? 1 : 0;
        }
        // A vehicle asked for "inside" also gets here, because none of the tests above returned.
        if (auto* item = obj.GetComponent<game::BaseItemScript>()) {
            if (property == "grabbed") return item->IsGrabbed ? 1 : 0;
            if (property == "inside") return item->IsInside ? 1 : 0;
        }
        error = "'" + obj.name() + "' has no " + property + " state (grabbed, active, handbrake: a vehicle; grabbed, inside: an item)";
        return std::nullopt;
    }
    // Splits at the first dot. With no dot the type stays empty and every component is tried in
    // turn.
    const size_t dot = property.find('.');
    const std::string type = dot == std::string::npos ? "" : property.substr(0, dot);
    const std::string field = dot == std::string::npos ? property : property.substr(dot + 1);
    std::vector<hy::Component*> comps;
    obj.GetComponents(comps);
    for (hy::Component* c : comps) {
        if (!type.empty() && type != c->TypeName()) continue;
        FieldReader reader(field);
        c->Describe(reader);
        // A component without the field does not end the search, so a later one of the same type
        // can still answer.
        if (reader.value) return reader.value;
    }
    error = "'" + obj.name() + "' has no " + (type.empty() ? "" : type + " with a ") + "number field '" + field +
            "' (nor is it x, y, angle, vx, vy, speed, spin, loaded, grabbed, active, handbrake, inside)";
    return std::nullopt;
}

// With nothing to check (no dynamic body, or no running scene) the answer is true.
bool IsStill(hy::GameObject* obj) {
    std::vector<hy::Rigidbody*> bodies;
    if (obj) {
        CollectBodies(*obj, bodies);
    } else if (hy::App::Exists() && hy::App::Current().scene()) {
        for (hy::GameObject* root : hy::App::Current().scene()->Roots()) CollectBodies(*root, bodies);
    }
    for (hy::Rigidbody* rb : bodies) {
        const hy::Vec2 v = rb->velocity();
        // The length is tested, not each axis: a velocity of (0.04, 0.04) is about 0.057 and
        // counts as moving. fabs covers spin in either direction.
        if (std::hypot(v.x, v.y) >= 0.05f || std::fabs(rb->angularVelocity()) >= 5.0f) return false;
    }
    return true;
}

bool AreTouching(hy::GameObject& a, hy::GameObject& b) {
    std::vector<hy::Collider*> ca, cb;
    CollectColliders(a, ca);
    CollectColliders(b, cb);
    // An object can sit below the other, which puts the same collider in both lists; x != y keeps
    // it from being tested against itself.
    for (hy::Collider* x : ca)
        for (hy::Collider* y : cb)
            if (x != y && x->IsTouching(*y)) return true;
    return false;
}

bool ParseLevelName(const std::string& name, int& world, int& level) {
    const size_t dash = name.find('-');
    auto digits = [](const std::string& s) {
        // Four digits at most keeps std::stoi within int range, and signs, spaces and suffixes are
        // refused, so "1-4.naive" is no level name here.
        return !s.empty() && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // On failure `world` and `level` keep their old values.
    if (dash == std::string::npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return false;
    world = std::stoi(name.substr(0, dash));
    level = std::stoi(name.substr(dash + 1));
    return true;
}

bool LevelOrder(const std::string& a, const std::string& b) {
    // The tuple compares numbers before text: "1-10" becomes (0, 1, 10, "") and "1-4.naive"
    // becomes (0, 1, 4, ".naive"). The leading 1 puts other names last.
    auto key = [](const std::string& s) {
        int w = 0, l = 0, used = 0;
        // %n is not counted in sscanf's result, hence 2. It stores the characters read, 3 for
        // "1-4.naive", where the suffix starts.
        if (std::sscanf(s.c_str(), "%d-%d%n", &w, &l, &used) == 2)
            return std::make_tuple(0, w, l, s.substr(static_cast<size_t>(used)));
        return std::make_tuple(1, 0, 0, s);
    };
    return key(a) < key(b);
}

hy::RunResult PlayReplay(hy::App& app, const hy::Replay& replay, int maxFrames) {
    app.SetEventSource([&replay](int64_t frame, std::vector<hy::InputEvent>& out) { replay.EventsFor(frame, out); });
    // An app that already has a result runs no frame.
    for (int f = 0; f < maxFrames && app.result().kind == hy::RunResult::Kind::None; ++f) {
        // The lookup uses the clock's frame count, not `f`; the two differ if frames ran before
        // this call. Frames without a recorded length get kFrameDt.
        const float dt = replay.DtFor(hy::Time::frameCount).value_or(kFrameDt);
        app.RunFrame(dt);
    }
    // The source holds a reference to `replay`, so it must not stay installed after the caller's
    // object is gone.
    app.SetEventSource({});
    return app.result();
}

}  // namespace tools

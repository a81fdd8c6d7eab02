// Set-up shared by the soak tests, the benchmarks and the fuzz targets: the real game
// registered over the real data folder, the list of shipped levels and replays found in
// that folder (so new levels are covered as they land), and checks of a running scene.
#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/register.h"
#include "platform/app/replay.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace hy::harness {

/// Registers every component, points the loader at `dataRoot` and applies its
/// settings (layers, collision matrix) as the program does at start-up. Safe to call
/// again; false with `error` when settings.json does not load.
inline bool InitGame(const std::string& dataRoot, std::string& error) {
    static bool registered = false;
    if (!registered) {
        RegisterPlatformComponents();
        game::RegisterGameComponents();
        registered = true;
    }
    Log::SetQuiet(true);
    SceneLoader::SetDataRoot(dataRoot);
    if (!Settings::Load(dataRoot + "/settings.json", error)) return false;
    Layers::Reset();
    Layers::Define(Settings::LayerNames());
    for (auto [a, b] : Settings::NonCollidingPairs()) Layers::SetCollides(a, b, false);
    return true;
}

/// Global state back to a program's start (clock, keys, timers).
inline void ResetGlobals() {
    Time::Reset();
    Input::Reset();
    Input::SetTouchPlatform(false);
    Scheduler::Clear();
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// "1-10" after "1-9": world, then level number.
inline bool LevelLess(const std::string& a, const std::string& b) {
    const auto key = [](const std::string& s) {
        const size_t dash = s.find('-');
        return std::make_pair(std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1)));
    };
    return key(a) < key(b);
}

/// Whether a scene name is a level of a world ("1-1", "9-12").
inline bool IsLevelName(const std::string& name) {
    const size_t dash = name.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= name.size()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); }) &&
           name.find('-', dash + 1) == std::string::npos;
}

/// The shipped levels of the worlds (data/scenes/W-L.json), in play order.
inline std::vector<std::string> ShippedLevels(const std::string& dataRoot) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataRoot + "/scenes", ec)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        if (IsLevelName(name)) out.push_back(name);
    }
    std::sort(out.begin(), out.end(), LevelLess);
    return out;
}

/// Every scene built on the level base (the levels and the vehicle test levels),
/// levels first in play order, then the others by name.
inline std::vector<std::string> PlayableScenes(const std::string& dataRoot) {
    std::vector<std::string> levels = ShippedLevels(dataRoot), others;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataRoot + "/scenes", ec)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        if (IsLevelName(name)) continue;
        const nlohmann::json j = nlohmann::json::parse(ReadText(e.path()), nullptr, false);
        if (!j.is_object() || !j.contains("include") || !j["include"].is_array()) continue;
        for (const auto& inc : j["include"])
            if (inc == "level-base") others.push_back(name);
    }
    std::sort(others.begin(), others.end());
    levels.insert(levels.end(), others.begin(), others.end());
    return levels;
}

struct ShippedReplay {
    std::string path;   // data/replays/NAME.replay
    Replay replay;
};

/// Every replay in data/replays that reads, sorted by file name. Files that do not
/// read are returned in `broken` as "file: problem".
inline std::vector<ShippedReplay> ShippedReplays(const std::string& dataRoot, std::vector<std::string>* broken = nullptr) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataRoot + "/replays", ec))
        if (e.path().extension() == ".replay") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    std::vector<ShippedReplay> out;
    for (const std::string& p : paths) {
        ShippedReplay r{p, {}};
        std::string error;
        if (Replay::ReadFile(p, r.replay, error)) out.push_back(std::move(r));
        else if (broken) broken->push_back(error);
    }
    return out;
}

/// Whether a preferences file has the store's shape: {"version": 1, "values": {KEY:
/// {"int"|"float"|"string": value}}} with 32-bit ints. A missing file is valid (nothing
/// written yet). `problem` says what is wrong.
inline bool PrefsFileValid(const std::string& path, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    const nlohmann::json j = nlohmann::json::parse(ReadText(path), nullptr, false);
    if (j.is_discarded()) return (problem = "does not parse as JSON"), false;
    if (!j.is_object() || j.value("version", 0) != 1) return (problem = "no \"version\": 1"), false;
    if (!j.contains("values") || !j["values"].is_object()) return (problem = "no \"values\" object"), false;
    for (const auto& [key, v] : j["values"].items()) {
        if (!v.is_object() || v.size() != 1) return (problem = "value of '" + key + "' is not one typed value"), false;
        // Through the object's own iterator: items() hands out a temporary proxy.
        const std::string type = v.begin().key();
        const nlohmann::json& value = v.begin().value();
        const bool ok = (type == "int" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                         value.get<int64_t>() <= INT32_MAX) ||
                        (type == "float" && value.is_number()) || (type == "string" && value.is_string());
        if (!ok) return (problem = "value of '" + key + "' has a bad " + type), false;
    }
    return true;
}

/// Lowest y a body may reach before it counts as fallen out of the world.
constexpr float kWorldFloor = -50.0f;

/// Checks every body of a scene: position, rotation and velocities finite, and no
/// dynamic body below kWorldFloor. Returns the first problem ("" when all is well).
inline std::string CheckBodies(Scene& scene) {
    for (GameObject* o : scene.objects()) {
        if (o->destroyRequested() || !o->activeInHierarchy()) continue;
        Rigidbody* rb = o->rigidbody();
        if (!rb || !rb->isActiveAndEnabled() || !rb->body()) continue;
        const Vec2 p = rb->position(), v = rb->velocity();
        const float r = rb->rotation(), w = rb->angularVelocity();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r) || !std::isfinite(v.x) ||
            !std::isfinite(v.y) || !std::isfinite(w))
            return "body '" + o->name() + "' is not finite (position " + std::to_string(p.x) + ", " +
                   std::to_string(p.y) + ")";
        if (rb->bodyType() == BodyType::Dynamic && p.y < kWorldFloor)
            return "body '" + o->name() + "' fell out of the world (x " + std::to_string(p.x) + ", y " +
                   std::to_string(p.y) + ")";
    }
    return "";
}

}  // namespace hy::harness

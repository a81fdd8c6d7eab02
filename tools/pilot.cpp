// The level pilot: plays a level headless from a small script of closed-loop steps and
// writes the input it produced as a plain replay (see tools/README.md).
//
//   pilot SCRIPT --out REPLAY [--data DIR] [--prefs FILE] [--touch] [--verbose]
//
// Because a run is deterministic for one binary, the replay reproduces the run:
//   haulyard --headless --replay REPLAY
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/register.h"
#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/app/settings.h"
#include "platform/app/time.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;
using hy::InputEvent;

constexpr float kFrameDt = 1.0f / 30.0f;  // the headless runner's virtual clock
constexpr int kDefaultWithin = 1800;      // frames a closed-loop step may take (60 s)
constexpr int kDefaultPressFrames = 3;

/// `object.property op number`, or `goal` / `fail`.
struct Condition {
    enum class Kind { Goal, Fail, Value } kind = Kind::Value;
    std::string object;    // "truck/Body"
    std::string property;  // x, y, angle, vx, vy
    std::string op;        // < > <= >=
    double value = 0.0;
};

struct Step {
    enum class Kind { Scene, Click, Press, Down, Up, Hold, Wait, Show } kind = Kind::Wait;
    int line = 0;
    std::string text;               // the script line, for messages
    std::vector<std::string> names;  // keys or a button name
    hy::Vec2 position{};
    int frames = 0;                  // "for N frames"
    std::optional<Condition> until;  // "until COND"
    int within = kDefaultWithin;
};

struct ScriptError {
    std::string message;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

int ParseCount(const std::string& s, const std::string& what) {
    try {
        size_t used = 0;
        const long v = std::stol(s, &used);
        if (used == s.size() && v >= 0 && v <= 1000000) return static_cast<int>(v);
    } catch (...) {
    }
    throw ScriptError{what + " must be a whole number, not '" + s + "'"};
}

double ParseNumber(const std::string& s) {
    try {
        size_t used = 0;
        const double v = std::stod(s, &used);
        if (used == s.size()) return v;
    } catch (...) {
    }
    throw ScriptError{"'" + s + "' is not a number"};
}

// Parses "until COND [within N]" or "for N frames" from words[i..].
void ParseTail(const std::vector<std::string>& w, size_t i, Step& step, bool allowFor) {
    if (i >= w.size()) throw ScriptError{"expected 'until ...'" + std::string(allowFor ? " or 'for N frames'" : "")};
    if (w[i] == "for" && allowFor) {
        if (i + 1 >= w.size()) throw ScriptError{"expected 'for N frames'"};
        step.frames = ParseCount(w.at(i + 1), "the frame count");
        if (i + 2 < w.size() && w[i + 2] != "frames" && w[i + 2] != "frame")
            throw ScriptError{"expected 'frames' after the count"};
        if (i + 3 < w.size()) throw ScriptError{"unexpected '" + w[i + 3] + "'"};
        return;
    }
    if (w[i] != "until") throw ScriptError{"expected 'until' or 'for', not '" + w[i] + "'"};
    Condition c;
    size_t j = i + 1;
    if (j >= w.size()) throw ScriptError{"expected a condition after 'until'"};
    if (w[j] == "goal" || w[j] == "fail") {
        c.kind = w[j] == "goal" ? Condition::Kind::Goal : Condition::Kind::Fail;
        ++j;
    } else {
        if (j + 2 >= w.size()) throw ScriptError{"a condition reads 'object.property < number'"};
        const size_t dot = w[j].rfind('.');
        if (dot == std::string::npos || dot == 0) throw ScriptError{"'" + w[j] + "' is not object.property"};
        c.object = w[j].substr(0, dot);
        c.property = w[j].substr(dot + 1);
        if (c.property != "x" && c.property != "y" && c.property != "angle" && c.property != "vx" &&
            c.property != "vy")
            throw ScriptError{"unknown property '" + c.property + "' (x, y, angle, vx, vy)"};
        c.op = w[j + 1];
        if (c.op != "<" && c.op != ">" && c.op != "<=" && c.op != ">=")
            throw ScriptError{"unknown comparison '" + c.op + "' (<, >, <=, >=)"};
        c.value = ParseNumber(w[j + 2]);
        j += 3;
    }
    if (j < w.size()) {
        if (w[j] != "within" || j + 1 >= w.size()) throw ScriptError{"unexpected '" + w[j] + "'"};
        step.within = ParseCount(w[j + 1], "the frame limit");
        if (j + 2 < w.size() && w[j + 2] != "frames") throw ScriptError{"unexpected '" + w[j + 2] + "'"};
    }
    step.until = c;
}

std::vector<std::string> SplitKeys(const std::string& s) {
    std::vector<std::string> keys;
    std::string cur;
    for (char ch : s) {
        if (ch == ',') {
            if (!cur.empty()) keys.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) keys.push_back(cur);
    return keys;
}

std::vector<Step> ParseScript(const std::string& text, const std::string& file) {
    std::vector<Step> steps;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        Step s;
        s.line = lineNo;
        s.text = line;
        try {
            const std::string& verb = w[0];
            if (verb == "scene" && w.size() == 2) {
                s.kind = Step::Kind::Scene;
                s.names = {w[1]};
            } else if (verb == "click" && w.size() == 3) {
                s.kind = Step::Kind::Click;
                s.position = {static_cast<float>(ParseNumber(w[1])), static_cast<float>(ParseNumber(w[2]))};
            } else if (verb == "press" && w.size() >= 2) {
                s.kind = Step::Kind::Press;
                s.names = {w[1]};
                s.frames = kDefaultPressFrames;
                if (w.size() > 2) ParseTail(w, 2, s, true);
                if (s.until) throw ScriptError{"'press' takes 'for N frames' only"};
            } else if ((verb == "down" || verb == "up") && w.size() == 2) {
                s.kind = verb == "down" ? Step::Kind::Down : Step::Kind::Up;
                s.names = SplitKeys(w[1]);
            } else if (verb == "hold" && w.size() >= 3) {
                s.kind = Step::Kind::Hold;
                s.names = SplitKeys(w[1]);
                ParseTail(w, 2, s, true);
            } else if (verb == "wait" && w.size() >= 2) {
                s.kind = Step::Kind::Wait;
                if (w[1] != "for" && w[1] != "until") {  // "wait 20 frames"
                    std::vector<std::string> rest = {"for"};
                    rest.insert(rest.end(), w.begin() + 1, w.end());
                    ParseTail(rest, 0, s, true);
                } else {
                    ParseTail(w, 1, s, true);
                }
            } else if (verb == "show" && w.size() >= 2) {
                s.kind = Step::Kind::Show;
                s.names.assign(w.begin() + 1, w.end());
            } else {
                throw ScriptError{"unknown step (scene, click, press, down, up, hold, wait, show)"};
            }
        } catch (const ScriptError& e) {
            throw ScriptError{file + ":" + std::to_string(lineNo) + ": " + e.message};
        }
        steps.push_back(std::move(s));
    }
    if (steps.empty() || steps.front().kind != Step::Kind::Scene)
        throw ScriptError{file + ": the script must start with 'scene NAME'"};
    return steps;
}

class Pilot {
public:
    explicit Pilot(hy::App& app) : app_(app) {
        app_.SetEventSource([this](int64_t, std::vector<InputEvent>& out) {
            out.insert(out.end(), pending_.begin(), pending_.end());
        });
    }

    /// Runs one frame with the queued events and records them.
    void Frame() {
        const int64_t frame = hy::Time::frameCount;
        if (!pending_.empty()) replay.AddFrame(frame, pending_);
        app_.RunFrame(kFrameDt);
        pending_.clear();
    }
    void Queue(InputEvent e) { pending_.push_back(std::move(e)); }
    bool Ended() const { return app_.result().kind != hy::RunResult::Kind::None; }

    /// Reads a property of an object of the running scene ("truck/Body.x").
    std::optional<double> Read(const std::string& objectPath, const std::string& property) const {
        hy::GameObject* obj = FindPath(objectPath);
        if (!obj) return std::nullopt;
        if (property == "x") return obj->transform().Position().x;
        if (property == "y") return obj->transform().Position().y;
        if (property == "angle") return obj->transform().Rotation();
        hy::Rigidbody* rb = obj->GetComponent<hy::Rigidbody>();
        if (!rb) return std::nullopt;
        return property == "vx" ? rb->velocity().x : rb->velocity().y;
    }

    bool Holds(const Condition& c) const {
        if (c.kind == Condition::Kind::Goal) return app_.result().kind == hy::RunResult::Kind::Goal;
        if (c.kind == Condition::Kind::Fail) return app_.result().kind == hy::RunResult::Kind::Fail;
        const std::optional<double> v = Read(c.object, c.property);
        if (!v) throw ScriptError{"no object '" + c.object + "' (or it has no rigid body for " + c.property + ")"};
        if (c.op == "<") return *v < c.value;
        if (c.op == ">") return *v > c.value;
        if (c.op == "<=") return *v <= c.value;
        return *v >= c.value;
    }

    hy::Replay replay;

private:
    static hy::GameObject* FindPath(const std::string& path) {
        const size_t slash = path.find('/');
        hy::GameObject* root = hy::FindObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }

    hy::App& app_;
    std::vector<InputEvent> pending_;
};

InputEvent Key(bool down, const std::string& name) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.name = name;
    return e;
}

// Runs the steps; returns an error message, or "" when every step succeeded.
std::string Fly(Pilot& pilot, const std::vector<Step>& steps, const std::string& file, bool verbose) {
    for (size_t i = 1; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const std::string where = file + ":" + std::to_string(s.line) + ": ";
        if (verbose) std::fprintf(stderr, "frame %lld: %s\n", static_cast<long long>(hy::Time::frameCount), s.text.c_str());
        if (pilot.Ended() && s.kind != Step::Kind::Show) return where + "the run has already ended";
        try {
            switch (s.kind) {
                case Step::Kind::Scene: return where + "'scene' may only be the first step";
                case Step::Kind::Click: {
                    InputEvent down{InputEvent::Kind::PointerDown, "", 0, s.position};
                    InputEvent up{InputEvent::Kind::PointerUp, "", 0, s.position};
                    pilot.Queue(down);
                    pilot.Frame();
                    pilot.Queue(up);
                    pilot.Frame();
                    break;
                }
                case Step::Kind::Press: {
                    pilot.Queue({InputEvent::Kind::Press, s.names[0]});
                    for (int f = 0; f < std::max(1, s.frames); ++f) pilot.Frame();
                    pilot.Queue({InputEvent::Kind::Release, s.names[0]});
                    pilot.Frame();
                    break;
                }
                case Step::Kind::Down:
                case Step::Kind::Up:
                    for (const std::string& k : s.names) pilot.Queue(Key(s.kind == Step::Kind::Down, k));
                    break;
                case Step::Kind::Hold:
                case Step::Kind::Wait: {
                    if (s.kind == Step::Kind::Hold)
                        for (const std::string& k : s.names) pilot.Queue(Key(true, k));
                    if (s.until) {
                        int f = 0;
                        do {
                            if (f++ >= s.within)
                                return where + "the condition did not hold within " + std::to_string(s.within) +
                                       " frames";
                            pilot.Frame();
                        } while (!pilot.Holds(*s.until) && (!pilot.Ended() || s.until->kind == Condition::Kind::Value));
                        if (!pilot.Holds(*s.until)) return where + "the run ended before the condition held";
                    } else {
                        for (int f = 0; f < s.frames && !pilot.Ended(); ++f) pilot.Frame();
                    }
                    if (s.kind == Step::Kind::Hold && !pilot.Ended())
                        for (const std::string& k : s.names) pilot.Queue(Key(false, k));
                    break;
                }
                case Step::Kind::Show: {
                    std::string out = "frame " + std::to_string(hy::Time::frameCount) + ":";
                    for (const std::string& item : s.names) {
                        const size_t dot = item.rfind('.');
                        std::optional<double> v;
                        if (dot != std::string::npos) v = pilot.Read(item.substr(0, dot), item.substr(dot + 1));
                        char buf[64];
                        std::snprintf(buf, sizeof buf, "%.3f", v ? *v : 0.0);
                        out += " " + item + "=" + (v ? std::string(buf) : std::string("?"));
                    }
                    std::fprintf(stderr, "%s\n", out.c_str());
                    break;
                }
            }
        } catch (const ScriptError& e) {
            return where + e.message;
        }
    }
    // Events queued by a last 'up' still belong in the replay.
    if (!pilot.Ended()) pilot.Frame();
    return "";
}

int Usage() {
    std::fputs(
        "usage: pilot SCRIPT --out REPLAY [--data DIR] [--prefs FILE] [--touch] [--verbose]\n"
        "Plays the level of SCRIPT headless and writes the input it produced to REPLAY.\n"
        "See tools/README.md for the script steps.\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scriptPath, outPath, dataRoot = "data", prefsPath;
    bool touch = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(outPath)) return Usage();
        } else if (a == "--data") {
            if (!value(dataRoot)) return Usage();
        } else if (a == "--prefs") {
            if (!value(prefsPath)) return Usage();
        } else if (a == "--touch") {
            touch = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (!a.empty() && a[0] != '-' && scriptPath.empty()) {
            scriptPath = a;
        } else {
            return Usage();
        }
    }
    if (scriptPath.empty() || outPath.empty()) return Usage();

    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pilot: cannot read %s\n", scriptPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Step> steps;
    try {
        steps = ParseScript(text.str(), scriptPath);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "pilot: %s\n", e.message.c_str());
        return 2;
    }
    const std::string scene = steps.front().names[0];

    // The same start-up as the headless runner, so the replay plays back the same run.
    hy::Log::SetQuiet(!verbose);
    hy::Time::Reset();
    hy::Input::Reset();
    hy::Input::SetTouchPlatform(touch);
    hy::RegisterPlatformComponents();
    game::RegisterGameComponents();
    std::string error;
    hy::SceneLoader::SetDataRoot(dataRoot);
    if (!hy::Settings::Load(hy::SceneLoader::DataRoot() + "/settings.json", error)) {
        std::fprintf(stderr, "pilot: %s\n", error.c_str());
        return 2;
    }
    hy::Layers::Define(hy::Settings::LayerNames());
    for (auto [a, b] : hy::Settings::NonCollidingPairs()) hy::Layers::SetCollides(a, b, false);
    // A scratch preferences file unless one is named: flying never touches the player's.
    const fs::path scratch = fs::temp_directory_path() / "haulyard-pilot-prefs.json";
    if (prefsPath.empty()) {
        fs::remove(scratch);
        prefsPath = scratch.string();
    }
    hy::Prefs::Open(prefsPath);
    if (!hy::SceneLoader::IsValidSceneName(scene) || !hy::SceneLoader::SceneExists(scene)) {
        std::fprintf(stderr, "pilot: no scene '%s' in %s/scenes\n", scene.c_str(), dataRoot.c_str());
        return 2;
    }

    std::string failure;
    hy::RunResult result;
    hy::Replay replay;
    {
        hy::App app;
        if (!app.EnterScene(scene, error)) {
            std::fprintf(stderr, "pilot: %s\n", error.c_str());
            return 2;
        }
        Pilot pilot(app);
        pilot.replay.scene = scene;
        failure = Fly(pilot, steps, scriptPath, verbose);
        result = app.result();
        replay = pilot.replay;
    }
    if (!replay.WriteFile(outPath, error)) {
        std::fprintf(stderr, "pilot: %s\n", error.c_str());
        return 2;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "pilot: %s (the replay so far is in %s)\n", failure.c_str(), outPath.c_str());
        return 1;
    }
    switch (result.kind) {
        case hy::RunResult::Kind::Goal: std::printf("goal %s time %.1f\n", result.scene.c_str(), static_cast<double>(result.time)); break;
        case hy::RunResult::Kind::Fail: std::printf("fail %s %s\n", result.scene.c_str(), result.reason.c_str()); break;
        default: std::printf("no result after %lld frames\n", static_cast<long long>(hy::Time::frameCount)); break;
    }
    return result.kind == hy::RunResult::Kind::Goal ? 0 : 1;
}

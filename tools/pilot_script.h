// The level pilot's script: steps, conditions and parameters (see tools/README.md).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace pilot {

constexpr int kDefaultWithin = 1800;  // frames a closed-loop step may take (60 s)
constexpr int kDefaultPressFrames = 3;

/// One term of a condition, or an and/or of two.
struct Condition {
    enum class Kind { Goal, Fail, Value, Still, Touching, And, Or } kind = Kind::Value;
    std::string object;    // "truck/Body"; Touching: the first object
    std::string property;  // x, y, angle, vx, vy, speed, spin, loaded, Type.Field, Field
    std::string op;        // < > <= >= == !=
    double value = 0.0;
    std::vector<std::string> objects;  // Still: the objects (none: everything); Touching: the second
    std::unique_ptr<Condition> left, right;
};

struct Step {
    enum class Kind { Scene, Click, Press, Down, Up, Hold, Wait, Show, Drive, Lift, Steer, Crane } kind = Kind::Wait;
    int line = 0;
    std::string text;                // the script line, for messages
    std::vector<std::string> names;  // keys or a button name; macros: the object(s)
    hy::Vec2 position{};
    int frames = 0;                       // "for N frames"
    std::shared_ptr<Condition> until;     // "until COND"
    int within = kDefaultWithin;
    // Macros: the target value, the property steered, keys that raise and lower it.
    double target = 0.0;
    double tolerance = 0.0;
    std::string property;
    std::string keyUp, keyDown;
    std::optional<double> lowerTo;  // crane: then lower the item to this height
};

/// "param NAME FROM TO STEP": a value the pilot searches.
struct Param {
    std::string name;
    double from = 0, to = 0, step = 1;
    int line = 0;
    std::vector<double> Values() const;
};

struct ScriptError {
    std::string message;
};

struct Script {
    std::string file;
    std::string scene;
    std::vector<Step> steps;  // steps[0] is the scene
    std::vector<Param> params;
};

/// Reads a script; `values` replace "$NAME" (a parameter without a value takes its
/// first). Throws ScriptError naming the file and line.
Script ParseScript(const std::string& text, const std::string& file, const std::map<std::string, double>& values = {});

}  // namespace pilot

// What the authoring tools share: the headless start-up the runner does, finding objects
// of the running scene by path, and reading any value of an object for conditions and
// checks.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace hy {
class App;
struct Replay;
struct RunResult;
}  // namespace hy

namespace tools {

/// Components, data folder, settings and layers, as the headless runner sets them up.
/// False with `error` when the data folder's settings cannot be read.
bool StartUp(const std::string& dataRoot, std::string& error);

/// Fresh clock, input and a scratch preferences file of its own for one run in this
/// process (`tag` keeps parallel runs apart; EndRun removes it), or the named file.
void BeginRun(bool touch, const std::string& tag, const std::string& prefsPath = "");
void EndRun();

/// "truck" or "truck/Body": a root object of the running scene, then a child path.
hy::GameObject* FindPath(const std::string& path);

/// A value of an object, by property:
///   x, y, angle         world position and rotation (degrees)
///   vx, vy, speed, spin velocity of its rigid body, its length, angular velocity (deg/s)
///   loaded              a vehicle: how many of the level's items lie wholly in its load area
///   grabbed             a vehicle's grab or hook holds an item / an item is held (1 or 0)
///   active, handbrake   a vehicle has the controls / its handbrake is on
///   inside              an item lies in its outline
///   Type.Field, Field   a number or bool field of a component (the first that has it);
///                       a list field gives its length
/// nullopt with `error` saying why.
std::optional<double> ReadValue(hy::GameObject& obj, const std::string& property, std::string& error);

/// Every dynamic body of `obj` and below it (or of the whole scene when null) is at rest:
/// slower than 0.05 m/s and 5 degrees/s.
bool IsStill(hy::GameObject* obj);

/// A collider of `a` (or below it) touches one of `b` (or below it).
bool AreTouching(hy::GameObject& a, hy::GameObject& b);

/// Plays `replay` in the running app until a result or `maxFrames`; the result.
hy::RunResult PlayReplay(hy::App& app, const hy::Replay& replay, int maxFrames);

/// "W-L" (digits, a dash, digits): true with the world and level.
bool ParseLevelName(const std::string& name, int& world, int& level);

/// Level names in play order: by world, then level, then the rest ("1-2" before "1-10",
/// "1-4" before "1-4.naive"); other names after them, by name.
bool LevelOrder(const std::string& a, const std::string& b);

/// The frame length of the headless runner.
constexpr float kFrameDt = 1.0f / 30.0f;

}  // namespace tools

// Set-up for the outline, explosive, scenery and mechanism tests: real levels over the
// shipped level base and prefabs (real loader, Box2D world, preferences file), with one
// test vehicle far above the action so that the camera has a target.
#pragma once
#include <string>

#include "platform/app/replay.h"
#include "tests/level/level_fixture.h"

namespace scenery_tests {

using game::testing::LevelSetup;
using game::testing::TestVehicle;

/// Flat ground along y = 0 from x = -60 to 60.
inline std::string Ground() {
    return R"({"name": "Ground", "layer": "Ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
        {"type": "ChainCollider", "friction": 0.8, "points": [[60, 0], [-60, 0]]}]})";
}

/// A prefab instance entry.
inline std::string Prefab(const std::string& prefab, const std::string& name, float x, float y,
                          const std::string& extra = "") {
    return R"({"prefab": ")" + prefab + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + "]" + extra + "}";
}

class SceneryTest : public game::testing::LevelFixture {
protected:
    /// Builds and starts a level with the test vehicle "car" (Id 11) plus `objects`.
    void Level(int world, int level, const std::string& objects, const std::string& items = "",
               const std::string& extraSet = "") {
        Start({.world = world,
               .level = level,
               .objects = TestVehicle("car", 11, 0) + (objects.empty() ? "" : "," + objects),
               .cars = R"("car")",
               .current = "car",
               .items = items,
               .extraSet = extraSet});
    }

    /// Runs frames until `n` more physics steps have been taken.
    void Steps(int64_t n) {
        const int64_t end = hy::Time::fixedStepCount + n;
        while (hy::Time::fixedStepCount < end) Frames(1);
    }
    hy::Transform& T(const std::string& name) { return Find(name)->transform(); }
    /// Moves an object (a body's object teleports its body, which comes to rest) to a world point.
    void MoveTo(const std::string& name, float x, float y) {
        T(name).SetPosition(hy::Vec2{x, y});
        if (auto* rb = Find(name)->GetComponent<hy::Rigidbody>()) {
            rb->SetVelocity({0.0f, 0.0f});
            rb->SetAngularVelocity(0.0f);
        }
    }
    /// Moves a child (a corner marker) to a local point of its parent.
    void MoveLocal(const std::string& parent, const std::string& child, float x, float y) {
        Find(parent)->FindChild(child)->transform().SetLocalPosition({x, y, 0.0f});
    }
    hy::Rigidbody& Body(const std::string& name) { return *Find(name)->GetComponent<hy::Rigidbody>(); }
    bool FailDialogShown() { return Get<hy::Image>("DlgFailBG")->enabled(); }

    // Replays, played as the headless runner plays them (1/30 s a frame) -----------------
    /// Enters the replay's scene (data/replays/NAME.replay) and feeds its events.
    void StartReplay(const std::string& name) {
        std::string error;
        ASSERT_TRUE(hy::Replay::ReadFile(hy::SceneLoader::DataRoot() + "/replays/" + name + ".replay", replay_, error))
            << error;
        ASSERT_TRUE(app_->EnterScene(replay_.scene, error)) << error;
        app_->SetEventSource([this](int64_t frame, std::vector<hy::InputEvent>& out) { replay_.EventsFor(frame, out); });
    }
    /// Runs replay frames until `frame` or a result.
    void RunTo(int64_t frame) {
        while (hy::Time::frameCount < frame && app_->result().kind == hy::RunResult::Kind::None) Frames(1);
    }
    /// Runs until the level reports its result (at most `maxFrames` more frames).
    hy::RunResult::Kind RunToResult(int64_t maxFrames = 3000) {
        RunTo(hy::Time::frameCount + maxFrames);
        return app_->result().kind;
    }
    hy::Replay replay_;
};

}  // namespace scenery_tests

// Shared set-up for the forklift, tractor, trailer, bulldozer and caterpillar tests: the
// shipped prefabs on a real Box2D world, driven through the real level controller and
// touch manager, and the shipped test scenes played from their replays.
#pragma once
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/hud/touch_manager.h"
#include "game/level/lap_time_manager.h"
#include "game/register.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/app/replay.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"

namespace vehicles2 {

inline const std::string kData = std::string(HAULYARD_SOURCE_DIR) + "/data";

/// One physics step per frame: the control tests run frames of exactly one step.
inline constexpr float kStep = 0.02f;
/// The headless runner's frame.
inline constexpr float kReplayDt = 1.0f / 30.0f;

/// A prefab placed in a test scene.
struct Placement {
    std::string prefab;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    /// Extra keys of the instance entry, e.g. R"("set": {...})".
    std::string extra;
};

class Vehicle2Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hy::Log::SetQuiet(true);
        hy::RegisterPlatformComponents();
        game::RegisterGameComponents();
        hy::SceneLoader::SetDataRoot(kData);
        std::string error;
        ASSERT_TRUE(hy::Settings::Load(kData + "/settings.json", error)) << error;
        hy::Layers::Reset();
        hy::Layers::Define(hy::Settings::LayerNames());
        for (auto [a, b] : hy::Settings::NonCollidingPairs()) hy::Layers::SetCollides(a, b, false);
    }

    void SetUp() override {
        hy::Time::Reset();
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("haulyard-vehicles2-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));  // runs side by side (several checkouts) never share it
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        hy::Prefs::Open((dir_ / "prefs.json").string());
        app_ = std::make_unique<hy::App>();
        app_->SetBackend(std::make_unique<hy::NullBackend>());
    }
    void TearDown() override {
        app_.reset();
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(false);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// A level: controller (world, level), touch manager, flat ground from x -80 to 80
    /// (or `ground`), the placements. The first placement has the input; `items` are the
    /// item placements the controller tracks, `others` placements that are not vehicles
    /// of the level (trailers, props).
    void Enter(const std::vector<Placement>& things, int world = 0, int level = 0,
               const std::vector<std::string>& items = {}, const std::vector<std::string>& others = {},
               const std::string& ground = "[[80, 0], [-80, 0]]") {
        auto listed = [](const std::vector<std::string>& v, const std::string& n) {
            return std::find(v.begin(), v.end(), n) != v.end();
        };
        auto quoted = [](const std::vector<std::string>& v) {
            std::string s;
            for (const std::string& n : v) s += (s.empty() ? "\"" : ", \"") + n + "\"";
            return s;
        };
        std::string objects;
        std::vector<std::string> cars;
        for (const Placement& p : things) {
            objects += R"(, {"prefab": ")" + p.prefab + R"(", "name": ")" + p.name + R"(", "position": [)" +
                       std::to_string(p.x) + ", " + std::to_string(p.y) + "]" +
                       (p.extra.empty() ? "" : ", " + p.extra) + "}";
            if (!listed(items, p.name) && !listed(others, p.name)) cars.push_back(p.name);
        }
        const std::string text = R"({"objects": [
            {"name": "LapTimeManager", "components": [{"type": "LapTimeManagerScript",
                "WorldNumber": )" + std::to_string(world) + R"(, "LevelNumber": )" + std::to_string(level) + R"(,
                "ListOfActiveCarGameObjects": [)" + quoted(cars) + R"(],
                "CurrentlyActiveAndInputEnabledCar": ")" + (cars.empty() ? "" : cars.front()) + R"(",
                "ListOfActiveItemGameObjects": [)" + quoted(items) + R"(]}]},
            {"name": "TouchManager", "components": [{"type": "TouchManagerScript"}]},
            {"name": "Ground", "layer": "Ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
                {"type": "ChainCollider", "points": )" + ground + R"(, "friction": 0.8}]})" +
                                 objects + "]}";
        EnterText(text);
    }

    /// A scene from JSON text (nothing held, keyboard input); then one frame runs the
    /// level start.
    void EnterText(const std::string& text) {
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(false);
        std::string error;
        auto scene = hy::SceneLoader::LoadFromText(text, "vehicles2-test", error);
        ASSERT_TRUE(scene) << error;
        app_->EnterScene(std::move(scene));
        hy::Time::timeScale = 1.0f;
        Frames(1);  // OnStart: level start, centre of mass, level tuning
        hy::Time::timeScale = 1.0f;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->RunFrame(kStep);
    }

    hy::GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        hy::GameObject* o = app_->scene()->Find(path.substr(0, slash));
        return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
    }
    template <class T>
    T* Script(const std::string& path) {
        hy::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    game::TouchManagerScript& Touch() { return *Script<game::TouchManagerScript>("TouchManager"); }
    game::LapTimeManagerScript& Level() { return *Script<game::LapTimeManagerScript>("LapTimeManager"); }

    /// Holds exactly these controls: keys on the keyboard, or touch flags on a touch
    /// platform; everything else is released.
    void Hold(bool touch, const std::vector<std::string>& keys, const std::vector<bool game::TouchManagerScript::*>& flags) {
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(touch);
        for (const std::string& k : keys) hy::Input::SetKey(k, true);
        game::TouchManagerScript& tm = Touch();
        for (bool game::TouchManagerScript::*f : kAllPartFlags) tm.*f = false;
        for (bool game::TouchManagerScript::*f : flags) tm.*f = true;
    }

    // Replays ---------------------------------------------------------------------
    /// Enters the replay's scene and feeds its events, as the headless runner does.
    void StartReplay(const std::string& name) {
        std::string error;
        ASSERT_TRUE(hy::Replay::ReadFile(kData + "/replays/" + name + ".replay", replay_, error)) << error;
        ASSERT_EQ(replay_.scene, name);
        ASSERT_TRUE(app_->EnterScene(replay_.scene, error)) << error;
        app_->SetEventSource([this](int64_t frame, std::vector<hy::InputEvent>& out) { replay_.EventsFor(frame, out); });
    }
    /// Runs replay frames until `frame` or a result.
    void RunTo(int64_t frame) {
        while (hy::Time::frameCount < frame && app_->result().kind == hy::RunResult::Kind::None)
            app_->RunFrame(kReplayDt);
    }
    /// Runs until the level reports its result (at most `maxFrames` more frames).
    hy::RunResult::Kind RunToResult(int64_t maxFrames = 1800) {
        RunTo(hy::Time::frameCount + maxFrames);
        return app_->result().kind;
    }

    static constexpr bool game::TouchManagerScript::*kAllPartFlags[] = {
        &game::TouchManagerScript::BtnLeftTouched,          &game::TouchManagerScript::BtnRightTouched,
        &game::TouchManagerScript::BtnLeftPanelUpTouched,   &game::TouchManagerScript::BtnLeftPanelDownTouched,
        &game::TouchManagerScript::BtnRightPanelUpTouched,  &game::TouchManagerScript::BtnRightPanelDownTouched,
        &game::TouchManagerScript::BtnRightPanelUp2Touched, &game::TouchManagerScript::BtnRightPanelDown2Touched,
    };

    std::unique_ptr<hy::App> app_;
    hy::Replay replay_;
    std::filesystem::path dir_;
};

}  // namespace vehicles2

// Shared set-up for the level, HUD and vehicle tests: real data folder, real scene loader over
// the shipped level base, real physics, a real preferences file in a temp folder.
#pragma once
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/hud/touch_manager.h"
#include "game/level/base_item.h"
#include "game/level/lap_time_manager.h"
#include "game/register.h"
#include "game/scenery/camera_script.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/app/settings.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace game::testing {

/// A vehicle of any catalogue Id, for the HUD tables (the shipped vehicles cover only a
/// few Ids). Scene field "TestId" becomes its Id at creation.
class TestVehicleScript : public BaseCarScript {
    HY_COMPONENT(TestVehicleScript)
public:
    int32_t TestId = 0;
    void Describe(hy::Fields& f) override {
        BaseCarScript::Describe(f);
        f.Field("TestId", TestId);
    }
    void OnCreate() override {
        BaseCarScript::OnCreate();
        Id = TestId;
        CameraTarget = gameObject();
    }
};

/// A level description for Build(): world and level, objects (JSON list entries, comma
/// separated), the vehicles and items the controller lists, the starting vehicle.
struct LevelSetup {
    int world = 1;
    int level = 1;
    std::string objects;
    std::string cars;     // e.g. R"("truck", "van")"
    std::string current;  // e.g. "truck"
    std::string items;    // e.g. R"("pallet")"
    std::string extraSet; // more "set" entries, e.g. R"(, "goal/GoalScript": {...})"
};

/// A test vehicle entry: an object with a static body, its collider and TestVehicleScript.
inline std::string TestVehicle(const std::string& name, int id, float x = 0.0f) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 50], "components": [{"type": "Rigidbody", "bodyType": "static"},
               {"type": "BoxCollider", "size": [2, 1]}, {"type": "TestVehicleScript", "TestId": )" +
           std::to_string(id) + R"(, "Car": ")" + name + R"("}]})";
}

class LevelFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool registered = false;
        if (!registered) {
            hy::RegisterPlatformComponents();
            RegisterGameComponents();
            hy::ComponentRegistry::Register<TestVehicleScript>();
            registered = true;
        }
        hy::Log::SetQuiet(true);
        hy::SceneLoader::SetDataRoot(HAULYARD_SOURCE_DIR "/data");
        std::string error;
        ASSERT_TRUE(hy::Settings::Load(hy::SceneLoader::DataRoot() + "/settings.json", error)) << error;
        hy::Layers::Reset();
        hy::Layers::Define(hy::Settings::LayerNames());
        for (auto [a, b] : hy::Settings::NonCollidingPairs()) hy::Layers::SetCollides(a, b, false);
    }

    void SetUp() override {
        hy::Time::Reset();
        hy::Input::Reset();
        hy::Input::SetTouchPlatform(false);
        hy::Scheduler::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("haulyard-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));  // runs side by side (several checkouts) never share it
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        hy::Prefs::Open((dir_ / "prefs.json").string());
        app_ = std::make_unique<hy::App>();
    }

    void TearDown() override {
        app_.reset();
        hy::Prefs::Open((dir_ / "unused.json").string());
        std::filesystem::remove_all(dir_);
        hy::SceneLoader::SetDataRoot(HAULYARD_SOURCE_DIR "/data");
    }

    /// Builds a level over the shipped level base and enters it (creation callbacks run;
    /// the first frame has not run yet).
    void Build(const LevelSetup& s) {
        std::string text = R"({"include": ["level-base"], "objects": [)" + s.objects + R"(], "set": {
            "LapTimeManager/LapTimeManagerScript": {"WorldNumber": )" +
                           std::to_string(s.world) + R"(, "LevelNumber": )" + std::to_string(s.level) +
                           R"(, "ListOfActiveCarGameObjects": [)" + s.cars + "]";
        if (!s.current.empty()) text += R"(, "CurrentlyActiveAndInputEnabledCar": ")" + s.current + "\"";
        text += R"(, "ListOfActiveItemGameObjects": [)" + s.items + "]}" + s.extraSet + "}}";
        std::string error;
        auto scene = hy::SceneLoader::LoadFromText(text, "test-level", error);
        ASSERT_TRUE(scene) << error;
        // A fresh app for each level: no result or scene request carries over.
        app_.reset();
        app_ = std::make_unique<hy::App>();
        app_->EnterScene(std::move(scene));
    }

    /// Builds the level and runs its first frame (level start).
    void Start(const LevelSetup& s) {
        Build(s);
        Frames(1);
    }

    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) app_->RunFrame(dt);
    }

    /// An object by name, or a child by its path from a root object ("truck/Body").
    hy::GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        hy::GameObject* o = app_->scene()->Find(path.substr(0, slash));
        return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
    }
    template <class T>
    T* Get(const std::string& path) {
        hy::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    LapTimeManagerScript& Ltm() { return *Get<LapTimeManagerScript>("LapTimeManager"); }
    TouchManagerScript& Tm() { return *Get<TouchManagerScript>("TouchManager"); }
    CameraScript& Cam() { return *Get<CameraScript>("Main Camera"); }
    BaseCarScript& Car(const std::string& name) { return *Get<BaseCarScript>(name); }

    /// Whether a button (or any object) is active in the hierarchy.
    bool Shown(const std::string& name) {
        hy::GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }

    std::filesystem::path dir_;
    std::unique_ptr<hy::App> app_;
};

}  // namespace game::testing

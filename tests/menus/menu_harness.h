// A small harness for the menu and consent tests: the real data folder and scene
// loader, a real preferences file in a fresh temporary folder, and an App that runs
// headless frames of 1/30 s with scripted input events.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/consent/interstitial_and_rating.h"
#include "game/menus/background_music.h"
#include "game/register.h"
#include "platform/app/app.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"

namespace menutest {

namespace fs = std::filesystem;

inline void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    hy::RegisterPlatformComponents();
    game::RegisterGameComponents();
}

/// Everything class-wide that a new run of the game starts without.
inline void ResetRun() {
    game::InterstitialAndRating::ResetClassState();
    game::Interstitial::ResetClassState();
    game::RatingScreen::ResetClassState();
    game::BackgroundMusic::Instance.Reset();
    hy::Scheduler::Clear();
    hy::Time::Reset();
    hy::Input::Reset();
    hy::Input::ClearKeyBindings();
    hy::Input::SetTouchPlatform(false);
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOnce();
        hy::Log::SetQuiet(true);
        std::string tmpl = (fs::path(::testing::TempDir()) / "menus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        hy::SceneLoader::SetDataRoot(std::string(HAULYARD_SOURCE_DIR) + "/data");
        std::string error;
        ASSERT_TRUE(hy::Settings::Load(hy::SceneLoader::DataRoot() + "/settings.json", error)) << error;
        // The level scenes load too (the levels menu draws their pictures).
        hy::Layers::Reset();
        hy::Layers::Define(hy::Settings::LayerNames());
        hy::Prefs::Open(PrefsPath());
        ResetRun();
        app_ = std::make_unique<hy::App>();
    }

    void TearDown() override {
        app_.reset();
        ResetRun();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string PrefsPath() const { return (dir_ / "prefs.json").string(); }

    /// Ends this run and starts the game again on the same preferences file.
    void Restart() {
        app_.reset();
        ResetRun();
        hy::Prefs::Open(PrefsPath());
        app_ = std::make_unique<hy::App>();
    }

    /// Enters a scene now, as the runner does at start-up.
    void Enter(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(app_->EnterScene(scene, error)) << error;
    }
    /// Enters a scene built from JSON text (small fixtures).
    void EnterText(const std::string& json) {
        std::string error;
        auto scene = hy::SceneLoader::LoadFromText(json, "fixture", error);
        ASSERT_TRUE(scene) << error;
        app_->EnterScene(std::move(scene));
    }

    /// Runs one frame with these events.
    void Frame(std::vector<hy::InputEvent> events = {}) {
        pending_ = std::move(events);
        app_->SetEventSource([this](int64_t, std::vector<hy::InputEvent>& out) {
            out.insert(out.end(), pending_.begin(), pending_.end());
            pending_.clear();
        });
        app_->RunFrame(1.0f / 30.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }

    static hy::InputEvent Ev(hy::InputEvent::Kind kind, std::string name = "") {
        hy::InputEvent e;
        e.kind = kind;
        e.name = std::move(name);
        return e;
    }
    /// A tap on the named button: pressed in one frame, released in the next, then one
    /// more frame (a scene the tap asks for loads after the loading screen is drawn).
    void Tap(const std::string& button) {
        Frame({Ev(hy::InputEvent::Kind::Press, button)});
        Frame({Ev(hy::InputEvent::Kind::Release, button)});
        Frame();
    }
    void Key(const std::string& key) {
        Frame({Ev(hy::InputEvent::Kind::KeyDown, key)});
        Frame({Ev(hy::InputEvent::Kind::KeyUp, key)});
    }
    /// The device back button, then one more frame (as for Tap).
    void Back() {
        Frame({Ev(hy::InputEvent::Kind::Back)});
        Frame();
    }
    void Type(const std::string& text) { Frame({Ev(hy::InputEvent::Kind::Text, text)}); }

    std::string SceneName() const { return app_->scene() ? app_->scene()->name() : ""; }
    hy::GameObject* Find(const std::string& name) const { return app_->scene()->Find(name); }
    template <class T>
    T* Get(const std::string& name) const {
        hy::GameObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& name) const {
        hy::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (hy::GameObject* o : app_->scene()->objects())
            if (o->name() == name && !o->destroyRequested()) ++n;
        return n;
    }

    fs::path dir_;
    std::unique_ptr<hy::App> app_;
    std::vector<hy::InputEvent> pending_;
};

}  // namespace menutest

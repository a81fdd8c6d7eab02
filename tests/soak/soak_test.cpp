// Soak: every playable scene (the levels and the vehicle test levels found in data/)
// driven by seeded random input for minutes of game time. Every control takes part:
// the driving and part keys, the HUD buttons by name (vehicle switches, grab, handbrake,
// pause, again, back, the dialogs' buttons), the device back button. Checked
// throughout: nothing crashes, every body stays finite and inside the world, and the
// preferences file keeps its shape.
//
// Length: HAULYARD_SOAK_SECONDS of run time per scene and seed (default 150, a CI run of
// a few seconds), HAULYARD_SOAK_SEEDS seeds (default 1); `make soak` runs the long one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "tests/soak/game_harness.h"

namespace {

namespace fs = std::filesystem;
namespace harness = hy::harness;

const std::string kData = HAULYARD_SOURCE_DIR "/data";
constexpr float kDt = 1.0f / 30.0f;
const std::vector<std::string> kKeys = {"a", "d", "w", "s", "h", "space", "up", "down", "left", "right"};

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    return (end && *end == '\0' && d > 0) ? d : fallback;
}

/// A hash of a name that is the same on every build (seeds must not move).
uint64_t NameHash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

/// Random input for one frame at a time, with held keys and buttons let go later.
class RandomPlayer {
public:
    explicit RandomPlayer(uint64_t seed) : rng_(seed) {}

    /// A new scene: buttons held in the last one are gone.
    void SeeScene() { heldButtons_.clear(); }

    void Frame(int64_t frame, std::vector<hy::InputEvent>& out) {
        using K = hy::InputEvent::Kind;
        // Keys: held for a while, several at once.
        if (Chance(0.10)) {
            const std::string& key = kKeys[Pick(kKeys.size())];
            const bool held = std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end();
            out.push_back({held ? K::KeyUp : K::KeyDown, key});
            if (held) heldKeys_.erase(std::find(heldKeys_.begin(), heldKeys_.end(), key));
            else heldKeys_.push_back(key);
        }
        // HUD buttons by name, held for a few frames like a finger.
        if (Chance(0.03) && VisibleButtons()) {
            const std::string name = buttons_[Pick(buttons_.size())];
            if (!Rare(name)) {
                out.push_back({K::Press, name});
                heldButtons_.push_back({name, frame + 1 + static_cast<int64_t>(Pick(20))});
            }
        }
        // The level flow's own buttons, now and then.
        // Paused now and then, and not for long.
        if (Chance(hy::Time::timeScale == 0.0f ? 1.0 / 60 : 1.0 / 400)) Tap("BtnPaused", frame, out);
        if (Chance(1.0 / 2400)) Tap("BtnAgain", frame, out);
        if (Chance(1.0 / 4000)) Tap("BtnBack", frame, out);
        if (Chance(1.0 / 4000)) out.push_back({K::Back, ""});
        for (auto it = heldButtons_.begin(); it != heldButtons_.end();) {
            if (it->second <= frame) {
                out.push_back({K::Release, it->first});
                it = heldButtons_.erase(it);
            } else {
                ++it;
            }
        }
    }

    /// Lets go of every key (before a scene is entered again by the harness).
    void LetGo(std::vector<hy::InputEvent>& out) {
        for (const std::string& k : heldKeys_) out.push_back({hy::InputEvent::Kind::KeyUp, k});
        heldKeys_.clear();
    }

private:
    // Buttons that end or leave the level, pressed on their own schedule above.
    static bool Rare(const std::string& name) {
        return name == "BtnAgain" || name == "BtnBack" || name.find("Exit") != std::string::npos ||
               name.find("Back") != std::string::npos || name.find("Privacy") != std::string::npos ||
               name.find("Rate") != std::string::npos || name.find("Quit") != std::string::npos;
    }
    /// Names of the buttons a finger could press now; false when there are none.
    bool VisibleButtons() {
        buttons_.clear();
        // The app's scene now: a load may have replaced it since the last frame.
        hy::Scene* scene = hy::App::Exists() ? hy::App::Current().scene() : nullptr;
        if (!scene) return false;
        for (hy::GameObject* o : scene->objects()) {
            hy::Button* b = o->GetComponent<hy::Button>();
            if (b && b->interactable && b->isActiveAndEnabled()) buttons_.push_back(o->name());
        }
        return !buttons_.empty();
    }
    void Tap(const std::string& name, int64_t frame, std::vector<hy::InputEvent>& out) {
        out.push_back({hy::InputEvent::Kind::Press, name});
        heldButtons_.push_back({name, frame + 2});
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    std::mt19937_64 rng_;
    std::vector<std::string> buttons_;
    std::vector<std::string> heldKeys_;
    std::vector<std::pair<std::string, int64_t>> heldButtons_;
};

struct SoakStats {
    double runSeconds = 0.0;
    double gameSeconds = 0.0;  // scaled: paused time does not count
    int64_t frames = 0;
    int64_t physicsSteps = 0;
    int loads = 0;
    int goals = 0;
    int fails = 0;
};

class SoakTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(harness::InitGame(kData, error)) << error;
    }
    void SetUp() override {
        harness::ResetGlobals();
        dir_ = fs::temp_directory_path() / ("haulyard-soak-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        prefsPath_ = (dir_ / "prefs.json").string();
        fs::remove(prefsPath_);
        hy::Prefs::Open(prefsPath_);
    }
    void TearDown() override {
        hy::Prefs::Open((dir_ / "unused.json").string());
        fs::remove_all(dir_);
    }

    /// Plays `scene` with random input for `seconds` of run time; fails at the first
    /// problem with the seed and frame that show it.
    void Soak(const std::string& scene, uint64_t seed, double seconds, SoakStats& stats) {
        harness::ResetGlobals();
        auto app = std::make_unique<hy::App>();
        std::string error;
        ASSERT_TRUE(app->EnterScene(scene, error)) << error;
        RandomPlayer player(seed);
        player.SeeScene();
        std::string lastScene = scene;
        int framesAway = 0;
        bool reenter = false;
        app->SetEventSource([&](int64_t frame, std::vector<hy::InputEvent>& out) {
            if (reenter) player.LetGo(out);
            else player.Frame(frame, out);
        });
        const std::string where = scene + " seed " + std::to_string(seed);
        while (stats.runSeconds < seconds) {
            reenter = false;
            app->RunFrame(kDt);
            stats.runSeconds += kDt;
            stats.gameSeconds += hy::Time::deltaTime;
            ++stats.frames;
            hy::Scene& now = *app->scene();
            const std::string at = where + " frame " + std::to_string(hy::Time::frameCount) + " in " + now.name();
            const std::string bodies = harness::CheckBodies(now);
            ASSERT_EQ(bodies, "") << at;

            const hy::RunResult result = app->result();
            if (result.kind != hy::RunResult::Kind::None) {
                stats.goals += result.kind == hy::RunResult::Kind::Goal;
                stats.fails += result.kind == hy::RunResult::Kind::Fail;
                app->ClearResult();
            }
            if (now.name() != lastScene) {
                lastScene = now.name();
                ++stats.loads;
                player.SeeScene();
                CheckPrefs(at);
            } else if (stats.frames % 300 == 0) {
                CheckPrefs(at);
            }
            // Left the level (back to the menus, next level, quit): a little time
            // there, then into the level again, as a player would.
            framesAway = now.name() == scene ? 0 : framesAway + 1;
            if (framesAway > 60 || result.kind == hy::RunResult::Kind::Quit) {
                reenter = true;
                app->RunFrame(kDt);  // lets go of the keys
                ASSERT_TRUE(app->EnterScene(scene, error)) << at << ": " << error;
                player.SeeScene();
                lastScene = scene;
                framesAway = 0;
            }
            if (HasFatalFailure()) return;
        }
        stats.physicsSteps = hy::Time::fixedStepCount;
        CheckPrefs(where + " at the end");
    }

    void CheckPrefs(const std::string& at) {
        std::string problem;
        EXPECT_TRUE(harness::PrefsFileValid(prefsPath_, problem)) << at << ": " << prefsPath_ << ": " << problem;
    }

    fs::path dir_;
    std::string prefsPath_;
};

TEST_P(SoakTest, RandomInputKeepsTheWorldSound) {
    const std::string scene = GetParam();
    const double seconds = EnvNumber("HAULYARD_SOAK_SECONDS", 150);
    const int seeds = static_cast<int>(EnvNumber("HAULYARD_SOAK_SEEDS", 1));
    for (int s = 0; s < seeds; ++s) {
        SoakStats stats;
        const uint64_t seed = 1000 + static_cast<uint64_t>(s) * 7919 + NameHash(scene) % 1000;
        Soak(scene, seed, seconds, stats);
        if (HasFatalFailure()) return;
        RecordProperty("runSeconds" + std::to_string(s), std::to_string(stats.runSeconds));
        std::printf("soak %s seed %llu: %.0f s run time, %.0f s game time, %lld physics steps, %d scene loads, "
                    "%d goals, %d fails\n",
                    scene.c_str(), static_cast<unsigned long long>(seed), stats.runSeconds, stats.gameSeconds,
                    static_cast<long long>(stats.physicsSteps), stats.loads, stats.goals, stats.fails);
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SoakTest, ::testing::ValuesIn(harness::PlayableScenes(kData)), TestName);

/// Every shipped replay plays through the real runner path in this process with the
/// world checked at every frame: a replay reaches its level's goal, a test level's
/// replay runs to its end.
TEST(SoakReplays, EveryShippedReplayKeepsTheWorldSound) {
    std::string error;
    ASSERT_TRUE(harness::InitGame(kData, error)) << error;
    std::vector<std::string> broken;
    const auto replays = harness::ShippedReplays(kData, &broken);
    EXPECT_TRUE(broken.empty()) << broken.front();
    ASSERT_FALSE(replays.empty());
    const fs::path prefs = fs::temp_directory_path() / ("haulyard-soak-replays-" + std::to_string(::getpid()) + ".json");
    for (const auto& r : replays) {
        SCOPED_TRACE(r.path);
        fs::remove(prefs);
        hy::Prefs::Open(prefs.string());
        harness::ResetGlobals();
        hy::App app;
        ASSERT_TRUE(app.EnterScene(r.replay.scene, error)) << error;
        app.SetEventSource([&](int64_t frame, std::vector<hy::InputEvent>& out) { r.replay.EventsFor(frame, out); });
        const int64_t lastEvent = r.replay.events.empty() ? 0 : r.replay.events.back().frame;
        // A level's replay ends at its goal; a test level's some seconds after its last input.
        const int64_t limit = harness::IsLevelName(r.replay.scene) ? 30 * 600 : lastEvent + 30 * 10;
        while (hy::Time::frameCount < limit && app.result().kind == hy::RunResult::Kind::None) {
            app.RunFrame(r.replay.DtFor(hy::Time::frameCount).value_or(kDt));
            const std::string bodies = harness::CheckBodies(*app.scene());
            ASSERT_EQ(bodies, "") << "frame " << hy::Time::frameCount;
        }
        if (harness::IsLevelName(r.replay.scene)) {
            EXPECT_EQ(app.result().kind, hy::RunResult::Kind::Goal) << "the replay does not reach the goal";
        }
        std::string problem;
        EXPECT_TRUE(harness::PrefsFileValid(prefs.string(), problem)) << problem;
    }
    hy::Prefs::Open((fs::temp_directory_path() / "haulyard-soak-unused.json").string());
    fs::remove(prefs);
}

}  // namespace

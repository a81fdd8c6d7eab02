#include "platform/app/runner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/command_line.h"
#include "platform/app/replay.h"
#include "platform/app/settings.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/outside_text.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sprite.h"

namespace hy {
namespace {

std::function<void(Scene&)>& OverviewHookRef() {
    static std::function<void(Scene&)> hook;
    return hook;
}

namespace fs = std::filesystem;

constexpr float kHeadlessDt = 1.0f / 30.0f;
constexpr double kHeadlessMaxSeconds = 600.0;
constexpr int kScreenshotFrames = 60;
constexpr int kDefaultFrameRate = 60;
constexpr const char* kDefaultScene = "MenuMain";

int ExitWithMessage(const std::string& message) {
    // The pieces of input in it are escaped already; this catches any path that is not.
    std::fprintf(stderr, "haulyard: %s\n", EscapeForMessage(message, 4096).c_str());
    return 2;
}

/// Text from outside (names, reasons) made safe for one terminal line, and short.
std::string OneLine(std::string_view s) { return EscapeForMessage(s, kMaxProblemBytes); }

std::string ExecutableDir() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().string();
}

/// --data; else, for an installed program, the data installed beside it (share/haulyard
/// next to its bin/), whatever the current folder; else ./data, the data folder next to
/// the program, the source tree's.
bool FindDataRoot(const CommandLine& cl, std::string& root, std::string& error) {
    std::error_code ec;
    if (!cl.data.empty()) {
        if (!fs::is_directory(cl.data, ec)) {
            error = "data folder " + QuoteForMessage(cl.data, kMaxProblemBytes) + " does not exist";
            return false;
        }
        root = cl.data;
        return true;
    }
    const std::string exeDir = ExecutableDir();
#ifdef HAULYARD_INSTALLED_DATA
    if (!exeDir.empty()) {
        const fs::path installed = (fs::path(exeDir) / HAULYARD_INSTALLED_DATA).lexically_normal();
        if (fs::is_regular_file(installed / "settings.json", ec)) {
            root = installed.string();
            return true;
        }
    }
#endif
    std::vector<std::string> candidates = {"data"};
    if (!exeDir.empty()) {
        candidates.push_back((fs::path(exeDir) / ".." / "data").lexically_normal().string());
        candidates.push_back((fs::path(exeDir) / "data").string());
    }
#ifdef HAULYARD_SOURCE_DATA
    candidates.push_back(HAULYARD_SOURCE_DATA);
#endif
    for (const std::string& c : candidates) {
        if (fs::is_regular_file(fs::path(c) / "settings.json", ec)) {
            root = c;
            return true;
        }
    }
    error = "no data folder found (looked for settings.json in";
    for (const std::string& c : candidates) error += " " + c;
    error += "); use --data DIR";
    return false;
}

/// The result line of a goal or a failure ("" for none or a quit); sets the exit code.
std::string ResultLine(const RunResult& r, int& exitCode) {
    switch (r.kind) {
        case RunResult::Kind::Goal: {
            char timeText[32];
            std::snprintf(timeText, sizeof timeText, "%.1f", static_cast<double>(r.time));
            exitCode = 0;
            return "goal " + OneLine(r.scene) + " time " + timeText;
        }
        case RunResult::Kind::Fail:
            exitCode = 1;
            return "fail " + OneLine(r.scene) + " " + (r.reason.empty() ? "failed" : OneLine(r.reason));
        case RunResult::Kind::Quit:
        case RunResult::Kind::None:
            break;
    }
    exitCode = 0;
    return "";
}

void ApplyLayers() {
    Layers::Define(Settings::LayerNames());
    for (auto [a, b] : Settings::NonCollidingPairs()) Layers::SetCollides(a, b, false);
}

/// Checks the name before anything is built, so the message says what is wrong.
bool CheckScene(const std::string& name, std::string& error) {
    const std::string prefix = "cannot load scene " + QuoteForMessage(name) + ": ";
    if (!SceneLoader::IsValidSceneName(name)) {
        error = prefix + "not a valid scene name (letters, digits, '-', '_' and '.', not starting with '.')";
        return false;
    }
    if (!SceneLoader::SceneExists(name)) {
        error = prefix + "there is no " + SceneLoader::DataRoot() + "/scenes/" + name + ".json";
        return false;
    }
    return true;
}

int Run(const CommandLine& cl) {
    Log::SetQuiet(cl.headless);
    if (!cl.trace.empty()) Log::SetTraceFile(cl.trace);
    Time::Reset();
    Input::Reset();
    Input::SetTouchPlatform(cl.touch);
    RegisterPlatformComponents();

    std::string error;
    std::string root;
    if (!FindDataRoot(cl, root, error)) return ExitWithMessage(error);
    SceneLoader::SetDataRoot(root);
    Log::Info("data folder " + OneLine(root));
    if (!Settings::Load(SceneLoader::DataRoot() + "/settings.json", error)) return ExitWithMessage(error);
    // Sprites are read at start-up, with or without a window, so bad sprite data is
    // refused like any other bad data; scenes may then name only sprites that exist.
    // They are read beside the checks of the replay and the scene, and waited for before
    // the window opens: SDL's start-up may fork a helper process, and a fork while the
    // reading threads hold a lock (the sanitizers' allocator's, for one) hangs the child.
    std::future<size_t> spriteProblems =
        std::async(std::launch::async, [] { return SpriteLibrary::Problems().size(); });
    auto spritesRefused = [&spriteProblems]() -> std::optional<int> {
        if (!spriteProblems.valid()) return std::nullopt;
        const size_t n = spriteProblems.get();
        if (n == 0) {
            SceneLoader::SetSpriteCheck(SpriteLibrary::Has, SceneLoader::DataRoot() + "/sprites");
            return std::nullopt;
        }
        return ExitWithMessage("the sprites in " + OneLine(SceneLoader::DataRoot()) + "/sprites have " +
                               std::to_string(n) + " problem(s), listed above");
    };
    SceneLoader::SetSoundCheck(Audio::CheckClip);
    ApplyLayers();
    Prefs::Open(cl.prefs);

    std::optional<Replay> replay;
    if (!cl.replay.empty()) {
        replay.emplace();
        if (!Replay::ReadFile(cl.replay, *replay, error)) {
            if (auto refused = spritesRefused()) return *refused;
            return ExitWithMessage(error);
        }
    }
    const std::string sceneName = !cl.scene.empty() ? cl.scene : replay ? replay->scene : kDefaultScene;
    if (!CheckScene(sceneName, error)) {
        if (auto refused = spritesRefused()) return *refused;
        return ExitWithMessage(error);
    }

    std::unique_ptr<Backend> backend;
    if (cl.headless) {
        backend = std::make_unique<NullBackend>();
        if (auto refused = spritesRefused()) return *refused;
    } else {
        WindowOptions options;
        options.fullscreen = cl.fullscreen;
        options.offscreen = !cl.screenshot.empty();
        if (auto refused = spritesRefused()) return *refused;
        backend = CreateSdlBackend(options, error);
        if (!backend) {
            std::string message = "cannot open the window: " + error;
            if (error.find("--headless") == std::string::npos)
                message += " (run it with a display, or use --headless)";
            return ExitWithMessage(message);
        }
    }

    std::string resultLine;
    int exitCode = 0;
    {
        App app;
        app.SetBackend(std::move(backend));
        Backend& host = app.backend();
        // The time limit covers loading too: scenes that fan out could load for ever.
        const double maxSeconds = cl.maxSeconds > 0 ? cl.maxSeconds : cl.headless ? kHeadlessMaxSeconds : 0.0;
        SceneLoader::SetTimeLimit(maxSeconds);
        SceneLoader::TakeLoadSeconds();
        if (!app.EnterScene(sceneName, error)) {
            if (SceneLoader::LastLoadTimedOut()) {
                Log::Error(error);
                std::printf("timeout %s\n", OneLine(sceneName).c_str());
                std::fflush(stdout);
                return 1;
            }
            return ExitWithMessage("cannot load scene " + QuoteForMessage(sceneName) + ": " + error);
        }
        // --overview: the game marks up every scene it enters (the hook main sets).
        const std::function<void(Scene&)> overview = cl.overview ? OverviewHookRef() : nullptr;
        if (cl.overview && !overview) return ExitWithMessage("--overview: this program has no overview");
        if (overview) overview(*app.scene());
        app.onSceneEntered = [overview](Scene& s) {
            Log::Info("scene " + s.name());
            if (overview) overview(s);
        };

        if (replay) {
            const bool headless = cl.headless;
            app.SetEventSource([&replay, &host, headless](int64_t frame, std::vector<InputEvent>& out) {
                replay->EventsFor(frame, out);
                if (headless) return;
                // The window can still be closed while a replay plays.
                std::vector<InputEvent> live;
                host.PollEvents(live);
                for (const InputEvent& e : live)
                    if (e.kind == InputEvent::Kind::Quit) out.push_back(e);
            });
        }
        Replay recording;
        recording.scene = sceneName;
        if (replay) recording.seed = replay->seed;
        if (!cl.record.empty()) {
            app.SetEventSink([&recording](int64_t frame, float dt, const std::vector<InputEvent>& events) {
                // Frames of the usual 1/30 s need no dt line.
                recording.AddFrame(frame, events, dt == kHeadlessDt ? std::nullopt : std::optional<float>(dt));
            });
        }

        // Headless runs and replays are scripted: their first result ends them. A player
        // in a window plays on from level to level.
        const bool endsOnResult = cl.headless || replay.has_value();
        const int frameLimit = cl.frames > 0 ? cl.frames : !cl.screenshot.empty() ? kScreenshotFrames : 0;
        // A virtual clock (headless, replays) does not see the time a load takes.
        const bool virtualClock = cl.headless || replay.has_value();
        double runTime = virtualClock ? SceneLoader::TakeLoadSeconds() : 0.0;
        int frames = 0;
        bool timedOut = false;
        double last = host.NowSeconds() - 1.0 / kDefaultFrameRate;
        std::FILE* frameStats = nullptr;
        if (!cl.frameStats.empty() && !(frameStats = std::fopen(cl.frameStats.c_str(), "w")))
            return ExitWithMessage("cannot write the frame statistics to " + OneLine(cl.frameStats));
        struct CloseStats {
            std::FILE*& f;
            ~CloseStats() {
                if (f) std::fclose(f);
            }
        } closeStats{frameStats};
        for (;;) {
            const double frameStart = host.NowSeconds();
            float dt = kHeadlessDt;
            if (replay) {
                if (auto recorded = replay->DtFor(app.inputFrame())) dt = *recorded;
            } else if (!cl.headless) {
                dt = static_cast<float>(frameStart - last);
            }
            last = frameStart;
            if (maxSeconds > 0) SceneLoader::SetTimeLimit(std::max(maxSeconds - runTime, 1e-6));
            const int64_t frameNumber = Time::frameCount;
            app.RunFrame(dt);
            if (frameStats)
                std::fprintf(frameStats, "%lld %.3f\n", static_cast<long long>(frameNumber),
                             (host.NowSeconds() - frameStart) * 1000.0);
            runTime += Time::unscaledDeltaTime;
            if (virtualClock) runTime += SceneLoader::TakeLoadSeconds();
            if (SceneLoader::LastLoadTimedOut()) {
                timedOut = true;
                break;
            }
            ++frames;
            const RunResult::Kind kind = app.result().kind;
            if (kind == RunResult::Kind::Quit || (kind != RunResult::Kind::None && endsOnResult)) break;
            if (kind != RunResult::Kind::None) {
                // Someone is playing: say how the level went and let them play on.
                std::printf("%s\n", ResultLine(app.result(), exitCode).c_str());
                std::fflush(stdout);
                exitCode = 0;
                app.ClearResult();
            }
            if (frameLimit > 0 && frames >= frameLimit) break;
            if (maxSeconds > 0 && runTime + 1e-6 >= maxSeconds) {
                timedOut = true;
                break;
            }
            if (!cl.headless) {
                const int fps = Time::targetFrameRate > 0 ? Time::targetFrameRate : kDefaultFrameRate;
                const double wait = frameStart + 1.0 / fps - host.NowSeconds();
                if (wait > 0) host.Sleep(wait);
            }
        }

        if (!cl.screenshot.empty() && !host.SaveScreenshot(cl.screenshot, error))
            return ExitWithMessage("cannot save the screenshot " + OneLine(cl.screenshot) + ": " + error);
        if (!cl.record.empty() && !recording.WriteFile(cl.record, error)) return ExitWithMessage(error);

        resultLine = ResultLine(app.result(), exitCode);
        if (timedOut) {
            resultLine = "timeout " + OneLine(app.scene() ? app.scene()->name() : sceneName);
            exitCode = 1;
        }
    }
    // The scene is torn down first, so nothing it logs comes after the result line.
    if (!resultLine.empty()) std::printf("%s\n", resultLine.c_str());
    std::fflush(stdout);
    return exitCode;
}

}  // namespace

void SetOverviewHook(std::function<void(Scene&)> hook) { OverviewHookRef() = std::move(hook); }

int RunMain(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(args, cl, error)) {
        std::fprintf(stderr, "haulyard: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("haulyard %s\n", HAULYARD_VERSION);
        return 0;
    }
    return Run(cl);
}

}  // namespace hy

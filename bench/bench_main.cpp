// Haulyard benchmarks (Google Benchmark), over every shipped level found in data/:
//  (a) physics layer cost: a level stepped through our PhysicsWorld and a bare Box2D
//      copy of the same bodies, fixtures and joints, in turns within each iteration, as
//      it settles from the start and with every body kept awake;
//  (b) headless speed: the program plays each level's replay as a process of its own,
//      run seconds per wall second, and its peak memory;
//  (c) frame cost: each level played in a window at 1280x720 (Xvfb when there is no
//      display) through its replay's frames, the median and 90th percentile of a frame
//      (update and drawing) and the drawing's median;
//  (d) start-up to the first frame of the main menu in a window, and the game's own
//      memory in each level in a window, apart from what the window and its GL driver
//      take by themselves.
// After the runs it prints a table a level and the goals, and writes the figures as
// JSON (--out FILE, default bench.json in the working folder). Other arguments go to
// Google Benchmark (--benchmark_filter=Physics, ...).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/world_clone.h"
#include "game/level/ghost.h"
#include "platform/app/app.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sdl_backend.h"
#include "tests/soak/game_harness.h"

namespace {

namespace fs = std::filesystem;
namespace harness = hy::harness;
using hy::bench::CloneCount;

const std::string kSource = HAULYARD_SOURCE_DIR;
const std::string kData = kSource + "/data";
const std::string kBinary = HAULYARD_BINARY;
constexpr float kDt = 1.0f / 30.0f;
constexpr float kStep = 0.02f;
constexpr int kPhysicsSteps = 250;  // 5 s of game time from the level's first frame
constexpr double kFrameBudgetMs = 1000.0 / 30.0;
constexpr int kMenuStarts = 5;
constexpr int kPhysicsRepetitions = 5;
constexpr int kPhysicsIterations = 4;  // each one steps ours and bare Box2D in turn
constexpr int kHeadlessRuns = 3;
// The goals.
constexpr double kGoalRatio = 1.1;        // our layer's step against bare Box2D's
constexpr double kGoalSpeed = 500;        // run seconds per wall second, headless processes
constexpr double kGoalFrameMs = 5.0;      // a drawn frame's median, 1280x720
constexpr double kGoalOwnMB = 10.0;       // the game's own memory in a window
constexpr double kGoalHeadlessMB = 16.0;  // peak resident, headless
constexpr double kGoalStartS = 0.3;

fs::path gScratch;
bool gHaveDisplay = false;

std::string PrefsPath() { return (gScratch / "prefs.json").string(); }

/// A fresh preferences file and fresh globals, as at program start.
void FreshStart() {
    harness::ResetGlobals();
    fs::remove(PrefsPath());
    fs::remove_all(gScratch / "best-runs");  // no ghost unless a benchmark keeps a best run
    hy::Prefs::Open(PrefsPath());
}

/// A window, tried a few times: on a busy machine the display server now and then
/// refuses a window opened right after one was closed.
std::unique_ptr<hy::Backend> OpenWindow(benchmark::State& st) {
    std::string error;
    for (int attempt = 0; attempt < 5; ++attempt) {
        hy::WindowOptions options;
        if (auto backend = hy::CreateSdlBackend(options, error)) return backend;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    st.SkipWithError(("no window: " + error).c_str());
    return nullptr;
}

/// Plays a shipped replay headless to its goal from fresh preferences, so that the level
/// has a best run (and its ghost) for the next start.
bool KeepBestRun(const harness::ShippedReplay& r, benchmark::State& st) {
    hy::App app;
    std::string error;
    if (!app.EnterScene(r.replay.scene, error)) {
        st.SkipWithError(error.c_str());
        return false;
    }
    app.SetEventSource([&r](int64_t frame, std::vector<hy::InputEvent>& out) { r.replay.EventsFor(frame, out); });
    for (int i = 0; i < 18000 && app.result().kind == hy::RunResult::Kind::None; ++i)
        app.RunFrame(r.replay.DtFor(hy::Time::frameCount).value_or(kDt));
    if (app.result().kind != hy::RunResult::Kind::Goal) {
        st.SkipWithError("the replay does not reach the goal, so there is no best run");
        return false;
    }
    return true;
}

/// Enters a level and runs its first frame (creation, OnStart, the first steps), so that
/// every body, fixture and joint exists.
std::unique_ptr<hy::App> StartLevel(const std::string& scene, benchmark::State& st) {
    FreshStart();
    auto app = std::make_unique<hy::App>();
    std::string error;
    if (!app->EnterScene(scene, error)) {
        st.SkipWithError(error.c_str());
        return nullptr;
    }
    app->RunFrame(kDt);
    return app;
}

// (a) ------------------------------------------------------------------------------

/// Wall time of `f` in milliseconds.
template <class F>
double TimedMs(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

/// Each iteration starts the level, copies its world into bare Box2D and steps both from
/// the same state, in turns (bare first on even iterations, ours first on odd ones), so
/// that the machine's load falls on both alike.
void PhysicsSteps(benchmark::State& st, const std::string& scene, bool awake) {
    CloneCount count;
    int awakeBodies = 0;
    double layerMs = 0.0, bareMs = 0.0;
    int64_t turn = 0;
    for (auto _ : st) {
        auto app = StartLevel(scene, st);
        if (!app) return;
        hy::PhysicsWorld& layer = app->scene()->physics();
        // Changes queued by the first frame go into the world first, so both start alike.
        layer.ApplyPending();
        count = {};
        std::unique_ptr<b2World> copy = hy::bench::CloneWorld(layer.world(), count);
        if (awake) {
            hy::bench::SetSleeping(*copy, false);
            hy::bench::SetSleeping(layer.world(), false);
        }
        auto stepBare = [&] { bareMs += TimedMs([&] { for (int i = 0; i < kPhysicsSteps; ++i) copy->Step(kStep, 8, 3); }); };
        auto stepLayer = [&] { layerMs += TimedMs([&] { for (int i = 0; i < kPhysicsSteps; ++i) layer.Step(kStep); }); };
        const double before = layerMs + bareMs;
        if (turn++ % 2 == 0) stepBare(), stepLayer();
        else stepLayer(), stepBare();
        st.SetIterationTime((layerMs + bareMs - before) / 1000.0);
        awakeBodies = hy::bench::AwakeBodies(layer.world());
    }
    const double steps = static_cast<double>(turn) * kPhysicsSteps;
    st.counters["layerMsPerStep"] = steps > 0 ? layerMs / steps : 0.0;
    st.counters["bareMsPerStep"] = steps > 0 ? bareMs / steps : 0.0;
    st.counters["ratio"] = bareMs > 0 ? layerMs / bareMs : 0.0;
    st.counters["bodies"] = count.bodies;
    st.counters["fixtures"] = count.fixtures;
    st.counters["joints"] = count.joints;
    st.counters["skippedJoints"] = count.skippedJoints;
    st.counters["awakeAtEnd"] = awakeBodies;
}

// The program as a child process ---------------------------------------------------

struct ChildRun {
    double seconds = 0.0;
    long peakKb = 0;        // peak resident set of the program (VmHWM, sampled)
    long peakAnonKb = 0;    // peak of its anonymous memory (heaps, the driver's too), sampled
    int exitCode = -1;
};

/// A "Key: value kB" line of a /proc file (0 when gone).
long ProcKb(const std::string& file, const std::string& wanted) {
    std::ifstream in(file);
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == wanted) return (in >> value) ? value : 0;
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

/// Runs the program with `args` from the source tree (stdout to `stdoutPath`, else
/// discarded) and times it from the fork to its end. Its memory is sampled from /proc
/// every 2 ms after the exec: the kernel's own peak (ru_maxrss) would count the forked
/// copy of this process too.
ChildRun RunProgram(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
    ChildRun out;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(kSource.c_str()) != 0) ::_exit(127);
        const int devnull = ::open("/dev/null", O_WRONLY);
        const int outFd = stdoutPath.empty() ? devnull : ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(outFd, 1);
        ::dup2(devnull, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(kBinary.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(kBinary.c_str(), argv.data());
        ::_exit(127);
    }
    if (pid < 0) return out;
    const std::string proc = "/proc/" + std::to_string(pid);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // Until the exec the child is this process's copy: its name tells them apart.
        std::ifstream comm(proc + "/comm");
        std::string name;
        comm >> name;
        if (name == "haulyard") {
            out.peakKb = std::max(out.peakKb, ProcKb(proc + "/status", "VmHWM:"));
            out.peakAnonKb = std::max(out.peakAnonKb, ProcKb(proc + "/smaps_rollup", "Anonymous:"));
        }
        ::usleep(2000);
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

/// A window run of the program, tried again when it found no display (see OpenWindow).
ChildRun RunWindowed(const std::vector<std::string>& args) {
    ChildRun r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = RunProgram(args);
        if (r.exitCode != 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return r;
}

std::vector<std::string> ProgramArgs(std::vector<std::string> extra) {
    extra.insert(extra.end(), {"--data", kData, "--prefs", (gScratch / "program-prefs.json").string()});
    return extra;
}

// (b) ------------------------------------------------------------------------------

/// The program plays the level's replay headless, as CI does: a whole process each
/// time, so nothing loaded by an earlier run (sprites, scenes) is reused.
void Headless(benchmark::State& st, const harness::ShippedReplay* r) {
    double runSeconds = 0.0;
    long peakKb = 0;
    bool allGoals = true;
    const std::string stats = (gScratch / "headless-frames.txt").string();
    const std::string result = (gScratch / "headless-result.txt").string();
    for (auto _ : st) {
        fs::remove(gScratch / "program-prefs.json");
        const ChildRun run = RunProgram(ProgramArgs({"--headless", "--replay", r->path, "--frame-stats", stats}), result);
        st.SetIterationTime(run.seconds);
        peakKb = std::max(peakKb, run.peakKb);
        // Run time: each played frame's dt (the replay's, else the headless 1/30 s).
        std::ifstream frames(stats);
        long long frame = 0;
        double ms = 0.0, seconds = 0.0;
        while (frames >> frame >> ms) seconds += r->replay.DtFor(frame).value_or(kDt);
        runSeconds = seconds;
        const std::string line = harness::ReadText(result);
        allGoals = allGoals && run.exitCode == 0 && line.rfind("goal ", 0) == 0;
    }
    st.counters["runSeconds"] = runSeconds;
    st.counters["goal"] = allGoals ? 1 : 0;
    st.counters["peakMB"] = static_cast<double>(peakKb) / 1024.0;
}

// (c) ------------------------------------------------------------------------------

/// The window's back end with each Render timed; with `drawEvery` above 1 only every
/// n-th frame is drawn, so that a long replay plays through in reasonable time.
class TimedBackend : public hy::Backend {
public:
    TimedBackend(std::unique_ptr<hy::Backend> inner, int drawEvery) : inner_(std::move(inner)), every_(drawEvery) {}
    void PollEvents(std::vector<hy::InputEvent>& out) override { inner_->PollEvents(out); }
    void Render(hy::Scene& scene) override {
        drew_ = (count_++ % every_) == 0;
        if (drew_) lastMs_ = TimedMs([&] { inner_->Render(scene); });
    }
    bool SaveScreenshot(const std::string& path, std::string& error) override { return inner_->SaveScreenshot(path, error); }
    double NowSeconds() override { return inner_->NowSeconds(); }
    void Sleep(double seconds) override { inner_->Sleep(seconds); }
    void WindowSize(int& w, int& h) override { inner_->WindowSize(w, h); }
    /// Whether the last frame was drawn, and what its drawing cost.
    bool drew() const { return drew_; }
    double lastMs() const { return lastMs_; }

private:
    std::unique_ptr<hy::Backend> inner_;
    int every_ = 1;
    int64_t count_ = 0;
    bool drew_ = false;
    double lastMs_ = 0.0;
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

constexpr int kDrawEvery = 3;        // of a replay's frames, every third is drawn and timed
constexpr int kReplayFrameCap = 2700;  // 90 s of play at most
constexpr int kIdleFrames = 240;       // a level without a replay: frames of its idle picture

/// A level played in a window: with its replay, through the replay's frames (every
/// third drawn), else its opening picture for kIdleFrames frames. Reports the median
/// and 90th percentile of a drawn frame (its update and drawing) and of the drawing alone.
void Frames(benchmark::State& st, const std::string& scene, const harness::ShippedReplay* r) {
    std::vector<double> frameMs, drawMs;
    int w = 0, h = 0;
    for (auto _ : st) {
        std::string error;
        auto sdl = OpenWindow(st);
        if (!sdl) return;
        FreshStart();
        auto backend = std::make_unique<TimedBackend>(std::move(sdl), r ? kDrawEvery : 1);
        TimedBackend* timed = backend.get();
        hy::App app;
        app.SetBackend(std::move(backend));
        if (!app.EnterScene(scene, error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        if (r) app.SetEventSource([r](int64_t frame, std::vector<hy::InputEvent>& out) { r->replay.EventsFor(frame, out); });
        const int frames = r ? kReplayFrameCap : kIdleFrames;
        for (int i = 0; i < frames && app.result().kind == hy::RunResult::Kind::None; ++i) {
            const float dt = r ? r->replay.DtFor(hy::Time::frameCount).value_or(kDt) : kDt;
            const double ms = TimedMs([&] { app.RunFrame(dt); });
            if (timed->drew()) frameMs.push_back(ms), drawMs.push_back(timed->lastMs());
        }
        app.backend().WindowSize(w, h);
        st.SetIterationTime(Quantile(frameMs, 0.5) / 1000.0);
        st.counters["objects"] = static_cast<double>(app.scene()->objects().size());
    }
    st.counters["frames"] = static_cast<double>(frameMs.size());
    st.counters["frameMedianMs"] = Quantile(frameMs, 0.5);
    st.counters["frameP90Ms"] = Quantile(frameMs, 0.9);
    st.counters["drawMedianMs"] = Quantile(drawMs, 0.5);
    st.counters["width"] = w;
    st.counters["height"] = h;
}

/// The whole frame of a level's steady picture, with the best run's ghost beside the
/// player's vehicles.
void FrameGhost(benchmark::State& st, const std::string& scene, const harness::ShippedReplay* ghostOf) {
    std::string error;
    auto backend = OpenWindow(st);
    if (!backend) return;
    FreshStart();
    if (!KeepBestRun(*ghostOf, st)) return;
    hy::App app;
    app.SetBackend(std::move(backend));
    if (!app.EnterScene(scene, error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    // Past the level's opening (dialogs, the first settling) into a steady picture.
    for (int i = 0; i < 45; ++i) app.RunFrame(kDt);
    for (auto _ : st) app.RunFrame(kDt);
    const auto* ghost = app.scene()->Find("Ghost");
    const auto* script = ghost ? ghost->GetComponent<game::GhostScript>() : nullptr;
    st.counters["ghostParts"] = script ? static_cast<double>(script->copies().size()) : 0.0;
}

// (d) ------------------------------------------------------------------------------

/// The program from its start to the first frame of the main menu, in a window (a fresh
/// preferences file: the first run's forms show, as for a new player), to its exit.
void MenuStart(benchmark::State& st) {
    long rss = 0, anon = 0;
    for (auto _ : st) {
        fs::remove(gScratch / "program-prefs.json");
        std::vector<std::string> args = {"--frames", "1"};
        if (!gHaveDisplay) args.push_back("--headless");
        const ChildRun r = gHaveDisplay ? RunWindowed(ProgramArgs(args)) : RunProgram(ProgramArgs(args));
        if (r.exitCode != 0) {
            st.SkipWithError(("the program exited " + std::to_string(r.exitCode)).c_str());
            return;
        }
        st.SetIterationTime(r.seconds);
        rss = std::max(rss, r.peakKb);
        anon = std::max(anon, r.peakAnonKb);
    }
    st.counters["maxRssMB"] = static_cast<double>(rss) / 1024.0;
    st.counters["anonMB"] = static_cast<double>(anon) / 1024.0;
    st.counters["window"] = gHaveDisplay ? 1 : 0;
}

constexpr const char* kMemoryFrames = "150";

/// What the window costs by itself: the anonymous memory of the empty scene in a window
/// less the same scene headless. That is the GL driver's and the window system's own
/// (llvmpipe's heap, the window's buffers), which a level's window run also holds.
void WindowBaseline(benchmark::State& st) {
    ChildRun window, headless;
    for (auto _ : st) {
        fs::remove(gScratch / "program-prefs.json");
        window = RunWindowed(ProgramArgs({"--scene", "Empty", "--frames", kMemoryFrames}));
        headless = RunProgram(ProgramArgs({"--headless", "--scene", "Empty", "--frames", kMemoryFrames}));
    }
    st.counters["windowAnonMB"] = static_cast<double>(window.peakAnonKb) / 1024.0;
    st.counters["headlessAnonMB"] = static_cast<double>(headless.peakAnonKb) / 1024.0;
    st.counters["driverMB"] = static_cast<double>(window.peakAnonKb - headless.peakAnonKb) / 1024.0;
    st.counters["windowMaxRssMB"] = static_cast<double>(window.peakKb) / 1024.0;
}

/// Memory of the program playing a level in a window (its replay when it has one), for
/// kMemoryFrames frames.
void LevelMemory(benchmark::State& st, const std::string& scene, const std::string& replay) {
    ChildRun window;
    for (auto _ : st) {
        fs::remove(gScratch / "program-prefs.json");
        if (replay.empty()) window = RunWindowed(ProgramArgs({"--scene", scene, "--frames", kMemoryFrames}));
        else window = RunWindowed(ProgramArgs({"--replay", replay, "--frames", kMemoryFrames}));
    }
    st.counters["windowMaxRssMB"] = static_cast<double>(window.peakKb) / 1024.0;
    st.counters["windowAnonMB"] = static_cast<double>(window.peakAnonKb) / 1024.0;
}

// Collection and report ------------------------------------------------------------

struct Figures {
    double msPerIteration = 0.0;  // wall clock
    std::map<std::string, double> counters;
    bool ok = false;
};

/// Keeps every run's figures by name while printing Google Benchmark's own table.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Of repeated runs the median stands (a busy machine makes single runs noisy).
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
            Figures f;
            f.ok = !r.error_occurred;
            f.msPerIteration = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
            for (const auto& [k, c] : r.counters) f.counters[k] = c.value;
            figures[r.run_name.function_name] = f;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Figures> figures;
    const Figures* Get(const std::string& name) const {
        auto it = figures.find(name);
        return it != figures.end() && it->second.ok ? &it->second : nullptr;
    }
};

std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

nlohmann::json Num(const Figures* f, double value) { return f ? nlohmann::json(value) : nlohmann::json(nullptr); }

}  // namespace

int main(int argc, char** argv) {
    const std::string loadAtStart = LoadAverage();
    std::string outPath = "bench.json";
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) outPath = argv[++i];
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;

    std::string error;
    if (!harness::InitGame(kData, error)) {
        std::fprintf(stderr, "haulyard_bench: %s\n", error.c_str());
        return 2;
    }
    gScratch = fs::temp_directory_path() / ("haulyard-bench-" + std::to_string(::getpid()));
    fs::create_directories(gScratch);
    const char* display = std::getenv("DISPLAY");
    gHaveDisplay = display && *display;

    const std::vector<std::string> levels = harness::ShippedLevels(kData);
    static std::vector<harness::ShippedReplay> replays = harness::ShippedReplays(kData);
    std::map<std::string, const harness::ShippedReplay*> replayOf;
    for (const auto& r : replays)
        if (harness::IsLevelName(r.replay.scene) && !replayOf.count(r.replay.scene)) replayOf[r.replay.scene] = &r;

    // The program's own runs first, then the in-process ones.
    benchmark::RegisterBenchmark("Start/MenuMain", MenuStart)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMenuStarts);
    const bool haveEmpty = hy::SceneLoader::SceneExists("Empty");
    if (haveEmpty && gHaveDisplay)
        benchmark::RegisterBenchmark("Memory/window", WindowBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    if (gHaveDisplay)
        for (const std::string& level : levels)
            benchmark::RegisterBenchmark(("Memory/" + level).c_str(), LevelMemory, level,
                                         replayOf.count(level) ? replayOf[level]->path : std::string())
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    for (const std::string& level : levels)
        if (replayOf.count(level))
            benchmark::RegisterBenchmark(("Headless/" + level).c_str(), Headless, replayOf[level])
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kHeadlessRuns);
    for (const std::string& level : levels)
        for (const bool awake : {false, true})
            benchmark::RegisterBenchmark(("Physics/" + level + (awake ? "/awake" : "/settle")).c_str(), PhysicsSteps, level, awake)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPhysicsIterations)
                ->Repetitions(kPhysicsRepetitions)->DisplayAggregatesOnly(true);
    // The window's own cost (clear and present) as a baseline for the levels' drawing.
    if (haveEmpty)
        benchmark::RegisterBenchmark("Frame/Empty", Frames, std::string("Empty"), nullptr)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    for (const std::string& level : levels) {
        const harness::ShippedReplay* r = replayOf.count(level) ? replayOf[level] : nullptr;
        benchmark::RegisterBenchmark(("Frame/" + level).c_str(), Frames, level, r)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
        // The steady frame with the best run's ghost beside the player's vehicles.
        if (r) benchmark::RegisterBenchmark(("FrameGhost/" + level).c_str(), FrameGhost, level, r)
                   ->Unit(benchmark::kMillisecond)->UseRealTime();
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // The summary: one row a level, then start-up and memory, then the goals.
    nlohmann::json out;
    out["machine"] = {{"cpu", CpuName()}, {"cores", std::thread::hardware_concurrency()},
                      {"display", gHaveDisplay ? display : ""}, {"loadAverageAtStart", loadAtStart},
                      {"loadAverageAtEnd", LoadAverage()}};
    out["goals"] = {{"physicsRatioMax", kGoalRatio}, {"runSecondsPerWallSecondMin", kGoalSpeed},
                    {"frameMsMax", kGoalFrameMs}, {"ownMemoryMBMax", kGoalOwnMB},
                    {"headlessPeakMBMax", kGoalHeadlessMB}, {"startSecondsMax", kGoalStartS}};
    const Figures* baseline = collector.Get("Memory/window");
    const double driverMB = baseline ? baseline->counters.at("driverMB") : 0.0;
    const double baseHeadlessAnonMB = baseline ? baseline->counters.at("headlessAnonMB") : 0.0;
    double worstRatio = 0, worstFrame = 0, worstOwn = 0, worstHeadlessMB = 0, slowestSpeed = 1e18;
    double allRunSeconds = 0, allWallSeconds = 0;
    std::string worstFrameLevel, worstRatioLevel;
    std::printf("\n%-6s %8s %8s %6s %8s %8s %6s %8s %5s %7s %7s %7s %6s %6s\n", "level", "layer", "bare", "ratio",
                "layer", "bare", "ratio", "run s/s", "goal", "frame", "p90", "draw", "own", "headl.");
    std::printf("%-6s %24s %24s %14s %23s %13s\n", "", "us/step, settling", "us/step, all awake", "(a process)",
                "ms, a replay's frames", "MB");
    for (const std::string& level : levels) {
        nlohmann::json row;
        const Figures* ps = collector.Get("Physics/" + level + "/settle");
        const Figures* pa = collector.Get("Physics/" + level + "/awake");
        const Figures* hl = collector.Get("Headless/" + level);
        const Figures* fr = collector.Get("Frame/" + level);
        const Figures* mem = collector.Get("Memory/" + level);
        if (!ps && !pa && !hl && !fr && !mem) continue;  // filtered out
        auto c = [](const Figures* f, const char* k) { return f ? f->counters.at(k) : 0.0; };
        const double rs = c(ps, "ratio"), ra = c(pa, "ratio");
        const double wall = hl ? hl->msPerIteration / 1000.0 : 0.0;
        const double speed = hl && wall > 0 ? c(hl, "runSeconds") / wall : 0;
        const bool goal = hl && c(hl, "goal") > 0;
        const double frameMs = c(fr, "frameMedianMs");
        // The game's own: the window run's anonymous memory less what the window costs by itself.
        const double ownMB = mem && baseline ? c(mem, "windowAnonMB") - driverMB : 0.0;
        if (hl) allRunSeconds += c(hl, "runSeconds"), allWallSeconds += wall, slowestSpeed = std::min(slowestSpeed, speed);
        if (std::max(rs, ra) > worstRatio) worstRatio = std::max(rs, ra), worstRatioLevel = level;
        if (frameMs > worstFrame) worstFrame = frameMs, worstFrameLevel = level;
        worstOwn = std::max(worstOwn, ownMB);
        worstHeadlessMB = std::max(worstHeadlessMB, c(hl, "peakMB"));
        row["physics"] = {{"stepsPerRun", kPhysicsSteps}, {"bodies", c(ps, "bodies")}, {"fixtures", c(ps, "fixtures")},
                          {"joints", c(ps, "joints")},
                          {"settle", {{"layerMsPerStep", Num(ps, c(ps, "layerMsPerStep"))},
                                      {"bareMsPerStep", Num(ps, c(ps, "bareMsPerStep"))}, {"ratio", Num(ps, rs)}}},
                          {"awake", {{"layerMsPerStep", Num(pa, c(pa, "layerMsPerStep"))},
                                     {"bareMsPerStep", Num(pa, c(pa, "bareMsPerStep"))}, {"ratio", Num(pa, ra)}}}};
        row["headless"] = {{"replay", replayOf.count(level) ? replayOf[level]->path.substr(kSource.size() + 1) : ""},
                           {"runSeconds", Num(hl, c(hl, "runSeconds"))}, {"wallMs", Num(hl, wall * 1000.0)},
                           {"runSecondsPerWallSecond", Num(hl, speed)}, {"goalReached", goal},
                           {"peakMB", Num(hl, c(hl, "peakMB"))}};
        row["frame"] = {{"frames", Num(fr, c(fr, "frames"))}, {"frameMedianMs", Num(fr, frameMs)},
                        {"frameP90Ms", Num(fr, c(fr, "frameP90Ms"))}, {"drawMedianMs", Num(fr, c(fr, "drawMedianMs"))},
                        {"size", fr ? std::to_string(int(c(fr, "width"))) + "x" + std::to_string(int(c(fr, "height"))) : ""}};
        row["memory"] = {{"windowMaxRssMB", Num(mem, c(mem, "windowMaxRssMB"))},
                         {"windowAnonMB", Num(mem, c(mem, "windowAnonMB"))},
                         {"ownMB", Num(mem && baseline ? mem : nullptr, ownMB)}};
        out["levels"][level] = row;
        std::printf("%-6s %8.1f %8.1f %6.2f %8.1f %8.1f %6.2f %8.0f %5s %7.2f %7.2f %7.2f %6.1f %6.1f\n", level.c_str(),
                    1000 * c(ps, "layerMsPerStep"), 1000 * c(ps, "bareMsPerStep"), rs, 1000 * c(pa, "layerMsPerStep"),
                    1000 * c(pa, "bareMsPerStep"), ra, speed, hl ? (goal ? "yes" : "NO") : "-", frameMs,
                    c(fr, "frameP90Ms"), c(fr, "drawMedianMs"), ownMB, c(hl, "peakMB"));
    }
    const Figures* start = collector.Get("Start/MenuMain");
    const Figures* empty = collector.Get("Frame/Empty");
    const double startS = start ? start->msPerIteration / 1000.0 : 0;
    const double together = allWallSeconds > 0 ? allRunSeconds / allWallSeconds : 0;
    const double menuOwnMB = start && baseline ? start->counters.at("anonMB") - driverMB : 0;
    worstOwn = std::max(worstOwn, menuOwnMB);
    out["start"] = {{"secondsToExitAfterFirstMenuFrame", Num(start, startS)}, {"window", gHaveDisplay},
                    {"menuMaxRssMB", Num(start, start ? start->counters.at("maxRssMB") : 0)},
                    {"menuOwnMB", Num(start && baseline ? start : nullptr, menuOwnMB)}, {"runs", kMenuStarts}};
    out["window"] = {{"driverMB", Num(baseline, driverMB)}, {"emptyHeadlessAnonMB", Num(baseline, baseHeadlessAnonMB)},
                     {"emptyFrameMs", Num(empty, empty ? empty->counters.at("frameMedianMs") : 0)}};
    out["summary"] = {{"worstPhysicsRatio", worstRatio}, {"worstPhysicsRatioLevel", worstRatioLevel},
                      {"runSecondsPerWallSecondTogether", together},
                      {"slowestRunSecondsPerWallSecond", slowestSpeed > 1e17 ? nlohmann::json(nullptr) : nlohmann::json(slowestSpeed)},
                      {"heaviestFrameLevel", worstFrameLevel}, {"heaviestFrameMedianMs", worstFrame},
                      {"worstOwnMemoryMB", worstOwn}, {"worstHeadlessPeakMB", worstHeadlessMB}};
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("\nwindow by itself: %.2f ms a frame (empty scene), %.1f MB of the GL driver and window (left out of "
                "\"own\"); start-up, process start to exit after the first main-menu frame (%s): %.3f s\n",
                empty ? empty->counters.at("frameMedianMs") : 0.0, driverMB, gHaveDisplay ? "window" : "headless", startS);
    std::printf("goals: physics ratio %.2f (%s) <= %.1f %s; headless %.0f run s/s for every replay together "
                "(slowest %.0f) >= %.0f %s; frame %.2f ms (%s) <= %.0f %s; own memory %.1f MB <= %.0f %s; headless peak "
                "%.1f MB <= %.0f %s; start %.3f s <= %.1f %s\n",
                worstRatio, worstRatioLevel.c_str(), kGoalRatio, verdict(worstRatio > 0 && worstRatio <= kGoalRatio),
                together, slowestSpeed > 1e17 ? 0.0 : slowestSpeed, kGoalSpeed, verdict(together >= kGoalSpeed), worstFrame,
                worstFrameLevel.c_str(), kGoalFrameMs, verdict(worstFrame > 0 && worstFrame <= kGoalFrameMs), worstOwn,
                kGoalOwnMB, verdict(baseline && worstOwn <= kGoalOwnMB), worstHeadlessMB, kGoalHeadlessMB,
                verdict(worstHeadlessMB > 0 && worstHeadlessMB <= kGoalHeadlessMB), startS, kGoalStartS,
                verdict(start && startS <= kGoalStartS));
    std::printf("load average %s at the start, %s at the end\n", loadAtStart.c_str(), LoadAverage().c_str());

    std::ofstream file(outPath);
    file << out.dump(2) << "\n";
    std::printf("figures written to %s\n", outPath.c_str());
    hy::Prefs::Open((gScratch / "unused.json").string());
    fs::remove_all(gScratch);
    return file ? 0 : 1;
}

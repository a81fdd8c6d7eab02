// Haulyard benchmarks (Google Benchmark), over every shipped level found in data/:
//  (a) physics layer cost: a level stepped through our PhysicsWorld against a bare Box2D
//      copy of the same bodies, fixtures and joints, in the same run, as it settles from
//      the start and with every body kept awake;
//  (b) headless speed: each level played with its replay, run seconds per wall second;
//  (c) frame cost: drawing each level at 1280x720 in a window (Xvfb when there is no
//      display), and a whole frame (update and drawing), against the 33 ms budget;
//  (d) start-up to the first frame of the main menu in a window, and peak memory of the
//      program at the menu, in each level in a window, and in each headless replay.
// After the runs it prints a table and writes the figures as JSON (--out FILE, default
// bench.json in the working folder). Other arguments go to Google Benchmark
// (--benchmark_filter=Physics, --benchmark_min_time=...).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

void PhysicsSteps(benchmark::State& st, const std::string& scene, bool bare, bool awake) {
    CloneCount count;
    int awakeBodies = 0;
    for (auto _ : st) {
        st.PauseTiming();
        auto app = StartLevel(scene, st);
        if (!app) return;
        hy::PhysicsWorld& layer = app->scene()->physics();
        std::unique_ptr<b2World> copy;
        count = {};
        // Both sides are made the same way, so only the stepping differs.
        copy = hy::bench::CloneWorld(layer.world(), count);
        if (awake) hy::bench::SetSleeping(bare ? *copy : layer.world(), false);
        st.ResumeTiming();
        if (bare) {
            for (int i = 0; i < kPhysicsSteps; ++i) copy->Step(kStep, 8, 3);
        } else {
            for (int i = 0; i < kPhysicsSteps; ++i) layer.Step(kStep);
        }
        st.PauseTiming();
        awakeBodies = hy::bench::AwakeBodies(bare ? *copy : layer.world());
        copy.reset();
        app.reset();
        st.ResumeTiming();
    }
    st.counters["steps"] = kPhysicsSteps;
    st.counters["bodies"] = count.bodies;
    st.counters["fixtures"] = count.fixtures;
    st.counters["joints"] = count.joints;
    st.counters["skippedJoints"] = count.skippedJoints;
    st.counters["awakeAtEnd"] = awakeBodies;
}

// (b) ------------------------------------------------------------------------------

void Headless(benchmark::State& st, const harness::ShippedReplay* r) {
    double runSeconds = 0.0;
    bool allGoals = true;
    for (auto _ : st) {
        st.PauseTiming();
        FreshStart();
        st.ResumeTiming();
        hy::App app;
        std::string error;
        if (!app.EnterScene(r->replay.scene, error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        app.SetEventSource([r](int64_t frame, std::vector<hy::InputEvent>& out) { r->replay.EventsFor(frame, out); });
        double run = 0.0;
        while (run < 600.0 && app.result().kind == hy::RunResult::Kind::None) {
            const float dt = r->replay.DtFor(hy::Time::frameCount).value_or(kDt);
            app.RunFrame(dt);
            run += dt;
        }
        runSeconds = run;
        allGoals = allGoals && app.result().kind == hy::RunResult::Kind::Goal;
    }
    st.counters["runSeconds"] = runSeconds;
    st.counters["goal"] = allGoals ? 1 : 0;
}

// (c) ------------------------------------------------------------------------------

void Draw(benchmark::State& st, const std::string& scene, bool wholeFrame, const harness::ShippedReplay* ghostOf) {
    std::string error;
    hy::WindowOptions options;
    auto backend = hy::CreateSdlBackend(options, error);
    if (!backend) {
        st.SkipWithError(("no window: " + error).c_str());
        return;
    }
    FreshStart();
    // With the ghost: the level has a best run, whose vehicles are drawn beside the player's.
    if (ghostOf && !KeepBestRun(*ghostOf, st)) return;
    hy::App app;
    app.SetBackend(std::move(backend));
    if (!app.EnterScene(scene, error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    // Past the level's opening (dialogs, the first settling) into a steady picture.
    for (int i = 0; i < 45; ++i) app.RunFrame(kDt);
    int w = 0, h = 0;
    app.backend().WindowSize(w, h);
    for (auto _ : st) {
        if (wholeFrame) app.RunFrame(kDt);
        else app.backend().Render(*app.scene());
    }
    st.counters["width"] = w;
    st.counters["height"] = h;
    st.counters["objects"] = static_cast<double>(app.scene()->objects().size());
    if (ghostOf) {
        const auto* ghost = app.scene()->Find("Ghost");
        const auto* script = ghost ? ghost->GetComponent<game::GhostScript>() : nullptr;
        st.counters["ghostParts"] = script ? static_cast<double>(script->copies().size()) : 0.0;
    }
}

// (d) ------------------------------------------------------------------------------

struct ChildRun {
    double seconds = 0.0;
    long maxRssKb = 0;      // peak resident set (the kernel's count at the end)
    long maxPrivateKb = 0;  // peak of the program's own memory (anonymous pages), sampled
    int exitCode = -1;
};

/// The "Anonymous:" line of /proc/PID/smaps_rollup in KiB (0 when gone).
long AnonymousKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "Anonymous:") return (in >> value) ? value : 0;
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

/// Runs the program with `args` from the source tree, output discarded; times it from
/// the start of the process to its end and reads its peak resident memory. The kernel's
/// peak counts the forked copy of this process before the exec too, so these run first,
/// while this process is still small.
ChildRun RunProgram(const std::vector<std::string>& args) {
    ChildRun out;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(kSource.c_str()) != 0) ::_exit(127);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(kBinary.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(kBinary.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage ru {};
    // Sampled while it runs: shared library pages (a software GL driver's) are left out.
    while (pid > 0 && ::wait4(pid, &status, WNOHANG, &ru) == 0) {
        out.maxPrivateKb = std::max(out.maxPrivateKb, AnonymousKb(pid));
        ::usleep(5000);
    }
    if (pid > 0) {
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out.maxRssKb = ru.ru_maxrss;
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return out;
}

std::vector<std::string> ProgramArgs(std::vector<std::string> extra) {
    extra.insert(extra.end(), {"--data", kData, "--prefs", (gScratch / "program-prefs.json").string()});
    return extra;
}

/// The program from its start to the first frame of the main menu, in a window (a fresh
/// preferences file: the first run's forms show, as for a new player).
void MenuStart(benchmark::State& st) {
    long rss = 0, own = 0;
    for (auto _ : st) {
        fs::remove(gScratch / "program-prefs.json");
        std::vector<std::string> args = {"--frames", "1"};
        if (!gHaveDisplay) args.push_back("--headless");
        const ChildRun r = RunProgram(ProgramArgs(args));
        if (r.exitCode != 0) {
            st.SkipWithError(("the program exited " + std::to_string(r.exitCode)).c_str());
            return;
        }
        st.SetIterationTime(r.seconds);
        rss = std::max(rss, r.maxRssKb);
        own = std::max(own, r.maxPrivateKb);
    }
    st.counters["maxRssMB"] = static_cast<double>(rss) / 1024.0;
    st.counters["ownMB"] = static_cast<double>(own) / 1024.0;
    st.counters["window"] = gHaveDisplay ? 1 : 0;
}

/// Peak memory of the program playing a level: in a window for 10 s, and headless with
/// its replay when it has one.
void LevelMemory(benchmark::State& st, const std::string& scene, const std::string& replay) {
    ChildRun window, headless;
    for (auto _ : st) {
        fs::remove(gScratch / "program-prefs.json");
        if (gHaveDisplay) window = RunProgram(ProgramArgs({"--scene", scene, "--frames", "300"}));
        if (!replay.empty()) headless = RunProgram(ProgramArgs({"--headless", "--replay", replay}));
    }
    st.counters["windowMaxRssMB"] = static_cast<double>(window.maxRssKb) / 1024.0;
    st.counters["windowOwnMB"] = static_cast<double>(window.maxPrivateKb) / 1024.0;
    st.counters["headlessMaxRssMB"] = static_cast<double>(headless.maxRssKb) / 1024.0;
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

nlohmann::json Num(const Figures* f, double value) { return f ? nlohmann::json(value) : nlohmann::json(nullptr); }

}  // namespace

int main(int argc, char** argv) {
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

    // The program's own runs first (see RunProgram).
    benchmark::RegisterBenchmark("Start/MenuMain", MenuStart)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMenuStarts);
    for (const std::string& level : levels)
        benchmark::RegisterBenchmark(("Memory/" + level).c_str(), LevelMemory, level,
                                     replayOf.count(level) ? replayOf[level]->path : std::string())
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    for (const std::string& level : levels) {
        for (const bool awake : {false, true}) {
            const std::string suffix = awake ? "/awake" : "/settle";
            for (const bool bare : {false, true})
                benchmark::RegisterBenchmark(("Physics/" + std::string(bare ? "bare/" : "layer/") + level + suffix).c_str(),
                                             PhysicsSteps, level, bare, awake)
                    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kPhysicsRepetitions)
                    ->MinTime(0.2)->DisplayAggregatesOnly(true);
        }
    }
    for (const std::string& level : levels)
        if (replayOf.count(level))
            benchmark::RegisterBenchmark(("Headless/" + level).c_str(), Headless, replayOf[level])
                ->Unit(benchmark::kMillisecond)->UseRealTime();
    // The window's own cost (clear and present) as a baseline for the levels' drawing.
    if (hy::SceneLoader::SceneExists("Empty"))
        benchmark::RegisterBenchmark("Draw/Empty", Draw, std::string("Empty"), false, nullptr)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const std::string& level : levels) {
        benchmark::RegisterBenchmark(("Draw/" + level).c_str(), Draw, level, false, nullptr)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Frame/" + level).c_str(), Draw, level, true, nullptr)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        // The same frame with the best run's ghost beside the player's vehicles.
        if (replayOf.count(level))
            benchmark::RegisterBenchmark(("FrameGhost/" + level).c_str(), Draw, level, true, replayOf[level])
                ->Unit(benchmark::kMillisecond)->UseRealTime();
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // The summary: one row a level, then start-up and memory, then the goals.
    nlohmann::json out;
    out["machine"] = {{"cpu", CpuName()}, {"cores", std::thread::hardware_concurrency()},
                      {"display", gHaveDisplay ? display : ""}};
    out["goals"] = {{"physicsRatioMax", 1.3}, {"runSecondsPerWallSecondMin", 500},
                    {"drawShareOfFrameMax", 0.15}, {"startSecondsMax", 1.0}, {"peakMemoryMBMax", 100}};
    double worstRatio = 0, slowestSpeed = 1e18, worstDraw = 0, peakMB = 0, peakOwnMB = 0;
    std::string worstDrawLevel;
    std::printf("\n%-8s %10s %10s %7s %10s %10s %7s %10s %6s %9s %9s %7s %11s\n", "level", "layer ms", "bare ms",
                "ratio", "layer ms", "bare ms", "ratio", "run s/s", "goal", "draw ms", "frame ms", "share", "rss/own MB");
    std::printf("%-8s %29s %29s\n", "", "(5 s from the start)", "(every body awake)");
    for (const std::string& level : levels) {
        nlohmann::json row;
        const Figures* ls = collector.Get("Physics/layer/" + level + "/settle");
        const Figures* bs = collector.Get("Physics/bare/" + level + "/settle");
        const Figures* la = collector.Get("Physics/layer/" + level + "/awake");
        const Figures* ba = collector.Get("Physics/bare/" + level + "/awake");
        const Figures* hl = collector.Get("Headless/" + level);
        const Figures* dr = collector.Get("Draw/" + level);
        const Figures* fr = collector.Get("Frame/" + level);
        const Figures* mem = collector.Get("Memory/" + level);
        auto perStep = [](const Figures* f) { return f ? f->msPerIteration / kPhysicsSteps : 0.0; };
        const double rs = ls && bs ? perStep(ls) / perStep(bs) : 0, ra = la && ba ? perStep(la) / perStep(ba) : 0;
        const double speed = hl ? hl->counters.at("runSeconds") / (hl->msPerIteration / 1000.0) : 0;
        const bool goal = hl && hl->counters.at("goal") > 0;
        const double drawMs = dr ? dr->msPerIteration : 0, frameMs = fr ? fr->msPerIteration : 0;
        const double levelMB = mem ? std::max(mem->counters.at("windowMaxRssMB"), mem->counters.at("headlessMaxRssMB")) : 0;
        const double levelOwnMB = mem ? mem->counters.at("windowOwnMB") : 0;
        peakOwnMB = std::max(peakOwnMB, levelOwnMB);
        worstRatio = std::max({worstRatio, rs, ra});
        if (hl) slowestSpeed = std::min(slowestSpeed, speed);
        if (dr && drawMs > worstDraw) worstDraw = drawMs, worstDrawLevel = level;
        peakMB = std::max(peakMB, levelMB);
        row["physics"] = {{"stepsPerRun", kPhysicsSteps},
                          {"bodies", ls ? ls->counters.at("bodies") : 0}, {"fixtures", ls ? ls->counters.at("fixtures") : 0},
                          {"joints", ls ? ls->counters.at("joints") : 0},
                          {"settle", {{"layerMsPerStep", Num(ls, perStep(ls))}, {"bareMsPerStep", Num(bs, perStep(bs))},
                                      {"ratio", Num(ls && bs ? ls : nullptr, rs)}}},
                          {"awake", {{"layerMsPerStep", Num(la, perStep(la))}, {"bareMsPerStep", Num(ba, perStep(ba))},
                                     {"ratio", Num(la && ba ? la : nullptr, ra)}}}};
        row["headless"] = {{"replay", replayOf.count(level) ? replayOf[level]->path.substr(kSource.size() + 1) : ""},
                           {"runSeconds", Num(hl, hl ? hl->counters.at("runSeconds") : 0)},
                           {"wallMs", Num(hl, hl ? hl->msPerIteration : 0)},
                           {"runSecondsPerWallSecond", Num(hl, speed)}, {"goalReached", goal}};
        row["draw"] = {{"drawMs", Num(dr, drawMs)}, {"frameMs", Num(fr, frameMs)},
                       {"drawShareOfFrame", Num(dr, drawMs / kFrameBudgetMs)},
                       {"frameShareOfFrame", Num(fr, frameMs / kFrameBudgetMs)},
                       {"size", dr ? std::to_string(int(dr->counters.at("width"))) + "x" +
                                         std::to_string(int(dr->counters.at("height")))
                                   : ""}};
        row["memory"] = {{"windowMaxRssMB", Num(mem, mem ? mem->counters.at("windowMaxRssMB") : 0)},
                         {"windowOwnMB", Num(mem, levelOwnMB)},
                         {"headlessMaxRssMB", Num(mem, mem ? mem->counters.at("headlessMaxRssMB") : 0)}};
        out["levels"][level] = row;
        std::printf("%-8s %10.4f %10.4f %7.2f %10.4f %10.4f %7.2f %10.0f %6s %9.2f %9.2f %6.1f%% %5.0f/%5.0f\n",
                    level.c_str(), perStep(ls), perStep(bs), rs, perStep(la), perStep(ba), ra, speed,
                    hl ? (goal ? "yes" : "NO") : "-", drawMs, frameMs, 100.0 * drawMs / kFrameBudgetMs, levelMB, levelOwnMB);
    }
    const Figures* start = collector.Get("Start/MenuMain");
    const double startS = start ? start->msPerIteration / 1000.0 : 0;
    const double menuMB = start ? start->counters.at("maxRssMB") : 0;
    const double menuOwnMB = start ? start->counters.at("ownMB") : 0;
    peakMB = std::max(peakMB, menuMB);
    peakOwnMB = std::max(peakOwnMB, menuOwnMB);
    out["start"] = {{"secondsToFirstMenuFrame", Num(start, startS)}, {"window", gHaveDisplay},
                    {"menuMaxRssMB", Num(start, menuMB)}, {"menuOwnMB", Num(start, menuOwnMB)},
                    {"runs", kMenuStarts}};
    out["summary"] = {{"worstPhysicsRatio", worstRatio}, {"slowestRunSecondsPerWallSecond", slowestSpeed > 1e17 ? nlohmann::json(nullptr) : nlohmann::json(slowestSpeed)},
                      {"heaviestDrawLevel", worstDrawLevel}, {"heaviestDrawMs", worstDraw},
                      {"heaviestDrawShareOfFrame", worstDraw / kFrameBudgetMs}, {"peakMemoryMB", peakMB},
                      {"peakOwnMemoryMB", peakOwnMB}};
    std::printf("\nstart-up to the first main-menu frame (%s, process start to exit after it): %.3f s; "
                "menu peak memory %.1f MB resident, %.1f MB its own (anonymous)\n",
                gHaveDisplay ? "window" : "headless", startS, menuMB, menuOwnMB);
    std::printf("goals: physics ratio %.2f (<= 1.3) %s; headless %.0f run s/s (>= 500) %s; heaviest draw %s "
                "%.2f ms = %.1f%% of 33 ms (<= 15%%) %s; start %.3f s (< 1 s) %s; peak memory %.1f MB resident "
                "(< 100) %s, %.1f MB own\n",
                worstRatio, worstRatio <= 1.3 ? "met" : "MISSED", slowestSpeed > 1e17 ? 0.0 : slowestSpeed,
                slowestSpeed >= 500 && slowestSpeed < 1e17 ? "met" : "MISSED", worstDrawLevel.c_str(), worstDraw,
                100.0 * worstDraw / kFrameBudgetMs, worstDraw > 0 && worstDraw / kFrameBudgetMs <= 0.15 ? "met" : "MISSED",
                startS, start && startS < 1.0 ? "met" : "MISSED", peakMB, peakMB > 0 && peakMB < 100 ? "met" : "MISSED",
                peakOwnMB);

    std::ofstream file(outPath);
    file << out.dump(2) << "\n";
    std::printf("figures written to %s\n", outPath.c_str());
    hy::Prefs::Open((gScratch / "unused.json").string());
    fs::remove_all(gScratch);
    return file ? 0 : 1;
}

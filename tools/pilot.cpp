// The level pilot: plays a level headless from a small script of closed-loop steps and
// writes the input it produced as a plain replay (see tools/README.md).
//
//   pilot SCRIPT --out REPLAY          fly once (a script with parameters: search them)
//   pilot SCRIPT... --jitter SEEDS     fly with a player's imprecision, a table per level
//   pilot SCRIPT --seed S --out REPLAY one flight with the imprecision of seed S
//   pilot --refly                      fly every pilot again into its replay, and report
//
// Because a run is deterministic for one binary, the replay reproduces the run:
//   haulyard --headless --replay REPLAY
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/replay.h"
#include "platform/core/scene_loader.h"
#include "tools/pilot_fly.h"
#include "tools/pilot_script.h"
#include "tools/tool_common.h"

namespace {

namespace fs = std::filesystem;
using pilot::Flight;
using pilot::FlyOptions;
using pilot::Script;
using pilot::ScriptError;

// Nullopt means the file could not be opened; an empty file gives an empty string. Load turns the
// first into an error, Refly takes it as "no such replay yet".
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps an answer on one table row. Tabs are left as they are, and Refly uses tabs to separate the
// fields of its answers.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// Runs `jobs` in child processes, at most `parallel` at once; each job's text comes back
// through a pipe. A child that dies says so.
std::vector<std::string> RunParallel(const std::vector<std::function<std::string()>>& jobs, int parallel,
                                     bool quiet = true) {
    // A forked child gets a copy of whatever still sits in the stdio buffers, and would print it a
    // second time. Flushing first leaves nothing to copy.
    std::fflush(stdout);
    std::fflush(stderr);
    // Filled by job index, not by finishing order, so answers[n] belongs to jobs[n]. Search,
    // Jitter and Refly all match their answers this way.
    std::vector<std::string> results(jobs.size());
    struct Running {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Running> running;
    size_t next = 0;
    // Called once the child has ended: reads its pipe to the end, then frees the slot. Death by a
    // signal replaces any partial text, and silence is turned into a failed answer, so each result
    // starts with "0 " or with what the job returned. The erase shifts later slots down, so the
    // caller must stop walking `running` afterwards.
    auto collect = [&](size_t slot, int status) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(running[slot].fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(running[slot].fd);
        if (WIFSIGNALED(status)) text = "0 crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        else if (text.empty()) text = "0 no answer (exit " + std::to_string(WEXITSTATUS(status)) + ")";
        results[running[slot].index] = text;
        running.erase(running.begin() + static_cast<long>(slot));
    };
    while (next < jobs.size() || !running.empty()) {
        // The lower bound of 1 keeps the outer loop moving: with 0 no child would ever start and
        // `next` would never reach the end.
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, parallel)) {
            int fds[2];
            // Lack of a pipe costs this job only; it gets a failed answer and the loop goes on to
            // the next.
            if (pipe(fds) != 0) {
                results[next++] = "0 no pipe";
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                // The game's own output of many runs at once would bury the table.
                if (quiet && (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))) _exit(3);
                std::string out;
                try {
                    out = jobs[next]();
                } catch (const ScriptError& e) {
                    // A script that does not load counts as a failed flight with its message,
                    // instead of an exception ending the child by a signal.
                    out = "0 " + OneLine(e.message);
                }
                // write may take fewer bytes than asked, so the loop goes on from what has been
                // sent.
                for (size_t done = 0; done < out.size();) {
                    const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
                    if (n <= 0) break;
                    done += static_cast<size_t>(n);
                }
                close(fds[1]);
                // The child must end here. Returning would put it back in the parent's loop with
                // its own copy of `next`, where it would fork jobs too.
                _exit(0);
            }
            // While the parent held a write end, the read loop in collect would not see the end of
            // the data. Closing it before the next fork also keeps later children from inheriting
            // it.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                results[next++] = "0 no process";
                continue;
            }
            // `next` moves on only in the parent and only after the fork; the child picked its job
            // from its own copy, which still has the old value.
            running.push_back({pid, fds[0], next++});
        }
        // The answers are short, so a child never blocks on its pipe before it ends.
        int status = 0;
        // Returns whichever child ends first, so a slow flight does not hold up the slots of quick
        // ones. The pid then leads back to its slot.
        const pid_t done = wait(&status);
        for (size_t i = 0; i < running.size(); ++i)
            if (running[i].pid == done) {
                collect(i, status);
                break;
            }
    }
    return results;
}

// "1 text" (solved) or "0 text" from a flight.
std::string Answer(const Flight& f) { return std::string(f.Solved() ? "1 " : "0 ") + OneLine(pilot::Describe(f)); }
// Looks at the first two characters only, so "0 crashed (signal 11)" is unsolved whatever its text
// says.
bool Solved(const std::string& answer) { return answer.rfind("1 ", 0) == 0; }
// Drops the "1 " or "0 " mark; an answer too short to have text after it is returned whole.
std::string Text(const std::string& answer) { return answer.size() > 2 ? answer.substr(2) : answer; }

// Reads and parses the script with `values` for its parameters, then makes sure its scene is there
// before anything flies. Each problem is thrown as a ScriptError, which main catches for the whole
// program and RunParallel for a child. The scene check uses SceneLoader's data root, so StartUp
// comes first.
Script Load(const std::string& path, const std::map<std::string, double>& values = {}) {
    const std::optional<std::string> text = ReadText(path);
    if (!text) throw ScriptError{"cannot read " + path};
    Script s = pilot::ParseScript(*text, path, values);
    if (!hy::SceneLoader::IsValidSceneName(s.scene) || !hy::SceneLoader::SceneExists(s.scene))
        throw ScriptError{path + ": no scene '" + s.scene + "' in " + hy::SceneLoader::DataRoot() + "/scenes"};
    return s;
}

// The level's name for tables: the script's file name without ".pilot".
std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// The result is an exit status: 0, or 2 for a file that could not be written, which FlyOnce passes
// on as it is.
int WriteReplay(const Flight& f, const std::string& out) {
    std::string error;
    if (!f.replay.WriteFile(out, error)) {
        std::fprintf(stderr, "pilot: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

// One flight into `out`, as the pilot always did.
int FlyOnce(const Script& script, const FlyOptions& options, const std::string& out) {
    const Flight f = pilot::Fly(script, options);
    // Written before the outcome is looked at, so a failed flight also leaves its input behind for
    // study.
    if (int e = WriteReplay(f, out)) return e;
    if (!f.failure.empty()) {
        std::fprintf(stderr, "pilot: %s (the replay so far is in %s)\n", f.failure.c_str(), out.c_str());
        return 1;
    }
    std::printf("%s\n", pilot::Describe(f).c_str());
    // A flight may have no failure text and still miss the goal; that gives 1 as well.
    return f.result.kind == hy::RunResult::Kind::Goal ? 0 : 1;
}

// Flies every combination of the script's parameters, keeps the one farthest (in steps)
// from any combination that fails, and writes its flight.
int Search(const std::string& path, const Script& first, const FlyOptions& options, const std::string& out,
           int parallel) {
    // One axis per parameter, holding its values in order. From here on a combination is a list of
    // indices into the axes, so distances are counted in steps and not in the parameters' own
    // units.
    std::vector<std::vector<double>> axes;
    size_t total = 1;
    for (const pilot::Param& p : first.params) {
        axes.push_back(p.Values());
        total *= axes.back().size();
    }
    // Each combination is a whole flight in its own process. Three parameters of 20 values make
    // 8000 and are refused before any list is built.
    if (total > 4000) {
        std::fprintf(stderr, "pilot: %zu combinations of parameters are too many (at most 4000)\n", total);
        return 2;
    }
    std::vector<std::vector<size_t>> combos;
    std::vector<size_t> idx(axes.size(), 0);
    // Counts like an odometer with the first axis turning fastest. Axes of 2 and 3 values give
    // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); the carry out of the last axis only sets idx back
    // to zeros.
    for (size_t n = 0; n < total; ++n) {
        combos.push_back(idx);
        for (size_t a = 0; a < axes.size(); ++a) {
            if (++idx[a] < axes[a].size()) break;
            idx[a] = 0;
        }
    }
    // Turns indices back into the name-to-value map that Load takes.
    auto values = [&](const std::vector<size_t>& c) {
        std::map<std::string, double> v;
        for (size_t a = 0; a < axes.size(); ++a) v[first.params[a].name] = axes[a][c[a]];
        return v;
    };
    std::vector<std::function<std::string()>> jobs;
    for (size_t n = 0; n < combos.size(); ++n)
        jobs.push_back([&, n] {
            FlyOptions o = options;
            o.showValues = false;
            // Evaluated when the job runs, so getpid() is the child's and flights going on at the
            // same time have different tags.
            o.tag = "search-" + std::to_string(getpid());
            // The script is parsed anew for each combination because the values go in at parsing.
            return Answer(pilot::Fly(Load(path, values(combos[n])), o));
        });
    const std::vector<std::string> answers = RunParallel(jobs, parallel, !options.verbose);
    // Negative until a first solving combination is found, so that one is taken whatever its
    // margin.
    long best = -1;
    size_t bestMargin = 0;
    for (size_t n = 0; n < combos.size(); ++n) {
        std::string line;
        for (const auto& [name, v] : values(combos[n])) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%s=%g", line.empty() ? "" : " ", name.c_str(), v);
            line += buf;
        }
        std::printf("%s %s\n", line.c_str(), Text(answers[n]).c_str());
        if (!Solved(answers[n])) continue;
        // Margin: the Chebyshev distance to the nearest failing combination, where the
        // values just outside the searched range count as failing (nothing is known there).
        size_t margin = total;
        // Distance to just outside the range, on both sides. On an axis of 5 values index 0 gives
        // min(1, 5) = 1, index 2 gives min(3, 3) = 3 and index 4 gives min(5, 1) = 1, so a
        // solution at the edge scores 1 at most.
        for (size_t a = 0; a < axes.size(); ++a)
            margin = std::min({margin, combos[n][a] + 1, axes[a].size() - combos[n][a]});
        for (size_t m = 0; m < combos.size(); ++m) {
            if (Solved(answers[m])) continue;
            size_t d = 0;
            // The largest difference over the axes: (1,4) against (2,1) is max(1, 3) = 3. The
            // indices are unsigned, so the smaller is taken from the larger to avoid wrapping
            // round.
            for (size_t a = 0; a < axes.size(); ++a)
                d = std::max(d, combos[n][a] > combos[m][a] ? combos[n][a] - combos[m][a] : combos[m][a] - combos[n][a]);
            margin = std::min(margin, d);
        }
        // Strictly greater, so among equal margins the first in odometer order stays chosen.
        if (best < 0 || margin > bestMargin) {
            best = static_cast<long>(n);
            bestMargin = margin;
        }
    }
    if (best < 0) {
        std::fprintf(stderr, "pilot: no combination of the parameters solves %s\n", path.c_str());
        return 1;
    }
    std::string chosen;
    for (const auto& [name, v] : values(combos[static_cast<size_t>(best)])) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%s=%g", chosen.empty() ? "" : " ", name.c_str(), v);
        chosen += buf;
    }
    std::printf("chosen %s (%zu steps from the nearest that fails)\n", chosen.c_str(), bestMargin);
    // The children sent back text only, not their replays, so the chosen combination is flown
    // again here with the caller's own options.
    return FlyOnce(Load(path, values(combos[static_cast<size_t>(best)])), options, out);
}

// Each script flown with `seeds` seeds of a player's imprecision: a line per level.
int Jitter(std::vector<std::string> paths, const std::map<std::string, double>& set, const FlyOptions& options,
           int seeds, int parallel) {
    // Sorted before the jobs are made, because the table below walks the same list to find each
    // script's answers.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return tools::LevelOrder(Stem(a), Stem(b)); });
    std::vector<std::function<std::string()>> jobs;
    for (const std::string& path : paths)
        for (int seed = 1; seed <= seeds; ++seed)
            jobs.push_back([&, path, seed] {
                // `path` and `seed` are captured by value: the job runs after both loops have
                // ended, when a reference to `seed` would dangle.
                FlyOptions o = options;
                o.showValues = false;
                o.noise = pilot::HumanNoise{static_cast<uint64_t>(seed)};
                o.tag = "jitter-" + std::to_string(getpid());
                return Answer(pilot::Fly(Load(path, set), o));
            });
    const std::vector<std::string> answers = RunParallel(jobs, parallel, !options.verbose);
    std::printf("| level | seeds tried | solved | first failure |\n|---|---|---|---|\n");
    for (size_t p = 0; p < paths.size(); ++p) {
        int solved = 0;
        std::string firstFailure;
        for (int seed = 1; seed <= seeds; ++seed) {
            // Jobs were queued script by script with seeds counted from 1. With 10 seeds, seed 3
            // of the second script (p = 1) is answer 1 * 10 + 2 = 12.
            const std::string& a = answers[p * static_cast<size_t>(seeds) + static_cast<size_t>(seed - 1)];
            if (Solved(a)) ++solved;
            else if (firstFailure.empty()) firstFailure = "seed " + std::to_string(seed) + ": " + Text(a);
        }
        std::printf("| %s | %d | %d | %s |\n", Stem(paths[p]).c_str(), seeds, solved, firstFailure.c_str());
    }
    // Failed seeds do not change the exit status; the table is the result.
    return 0;
}

// The new replay text with the comment lines that headed the old file (after its scene
// line: which pilot it was flown from) kept in their place.
std::string KeepHeaderComments(const std::string& oldText, const std::string& newText) {
    // Collects the run of "#" lines after the old header and puts it at the same place in the new
    // text. The first line that is neither a comment nor a seed ends the run, so comments among
    // the input are not carried over.
    std::istringstream in(oldText);
    std::string comments;
    int line = 0;
    for (std::string l; std::getline(in, l); ++line) {
        if (line < 2 || l.rfind("seed ", 0) == 0) continue;  // version and scene lines, a seed
        if (l.rfind("#", 0) != 0) break;
        comments += l + "\n";
    }
    if (comments.empty()) return newText;
    // Finds the start of the third line, just after the version and scene lines. With fewer lines
    // it falls back to the end of the text, so the comments are appended.
    size_t at = newText.find('\n');
    at = at == std::string::npos ? newText.size() : newText.find('\n', at + 1);
    at = at == std::string::npos ? newText.size() : at + 1;
    // A seed line belongs to the header, so the comments go below it.
    if (newText.compare(at, 5, "seed ") == 0) at = newText.find('\n', at) + 1;
    return newText.substr(0, at) + comments + newText.substr(at);
}

// Flies every pilot of `pilotsDir` into `replaysDir` again and reports, per pilot, how
// its old replay plays now, how the new flight went and whether the replay changed.
// Pilots named "*.naive*" stand for a known shortcut: they must not solve, and write no
// replay.
int Refly(const std::string& pilotsDir, const std::string& replaysDir, const FlyOptions& options, int parallel) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pilotsDir, ec))
        if (e.is_regular_file() && e.path().extension() == ".pilot") paths.push_back(e.path().string());
    if (ec || paths.empty()) {
        std::fprintf(stderr, "pilot: no pilots in %s\n", pilotsDir.c_str());
        return 2;
    }
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return tools::LevelOrder(Stem(a), Stem(b)); });
    // New replays land here first, so a failed or unchanged flight leaves the replays folder
    // alone. The name has this process's id, which keeps two runs apart, and the children share
    // the path.
    const fs::path scratch = fs::temp_directory_path() / ("haulyard-refly-" + std::to_string(getpid()));
    fs::create_directories(scratch, ec);
    std::vector<std::function<std::string()>> jobs;
    for (const std::string& path : paths)
        jobs.push_back([&, path] {
            const std::string stem = Stem(path);
            const std::string old = replaysDir + "/" + stem + ".replay";
            FlyOptions o = options;
            o.showValues = false;
            o.tag = "refly-" + std::to_string(getpid());
            // How the old replay plays with this build.
            std::string before = "-";
            hy::Replay replay;
            std::string error;
            // The old replay is played in the child before the new flight, and the table shows
            // both: an old replay that stops working while its pilot still solves is seen as such.
            // With no old file `before` stays "-".
            if (fs::exists(old) && hy::Replay::ReadFile(old, replay, error)) {
                tools::BeginRun(o.touch, o.tag);
                {
                    // The inner braces end the App before EndRun is called.
                    hy::App app;
                    if (app.EnterScene(replay.scene, error)) {
                        const hy::RunResult r = tools::PlayReplay(app, replay, 30 * 600);
                        char buf[32];
                        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(r.time));
                        before = r.kind == hy::RunResult::Kind::Goal   ? "goal " + std::string(buf)
                                 : r.kind == hy::RunResult::Kind::Fail ? "fail"
                                                                        : "no result";
                    } else {
                        before = "cannot load";
                    }
                }
                tools::EndRun();
            } else if (fs::exists(old)) {
                before = "unreadable";
            }
            const Flight f = pilot::Fly(Load(path), o);
            // Written whatever the outcome; the parent decides whether it replaces the old one.
            const std::string fresh = (scratch / (stem + ".replay")).string();
            f.replay.WriteFile(fresh, error);
            // Three fields split by tabs: how the old replay went, how the new flight went, and
            // where its replay is. The leading 1 means an empty failure text here, while Answer
            // asks f.Solved().
            return std::string(f.failure.empty() ? "1 " : "0 ") + before + "\t" + OneLine(pilot::Describe(f)) + "\t" + fresh;
        });
    const std::vector<std::string> answers = RunParallel(jobs, parallel, !options.verbose);
    std::printf("| pilot | old replay now | new flight | replay |\n|---|---|---|---|\n");
    int changed = 0, broken = 0, bypasses = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string stem = Stem(paths[i]);
        // stem() strips only the last extension, so "1-1.naive.pilot" is still "1-1.naive" here.
        const bool naive = stem.find(".naive") != std::string::npos;
        const bool flies = Solved(answers[i]);
        // These values stand when the answer does not split into three parts. "0 crashed (signal
        // 11)" has no tab, so it is shown whole as the flight, `fresh` stays empty and the replay
        // is kept.
        std::string before = "-", flight = Text(answers[i]), fresh;
        if (std::vector<std::string> parts; true) {
            std::stringstream in(Text(answers[i]));
            for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
            if (parts.size() == 3) {
                before = parts[0];
                flight = parts[1];
                fresh = parts[2];
            }
        }
        // Read from the start of the description, since the mark before it only tells that nothing
        // failed. Shortcut pilots are judged by this.
        const bool goal = flight.rfind("goal ", 0) == 0;
        std::string verdict;
        if (naive) {
            verdict = goal ? "SOLVES: the shortcut works" : "fails, as a shortcut should";
            bypasses += goal ? 1 : 0;
        } else if (!flies || fresh.empty()) {
            verdict = "NO LONGER SOLVES; replay kept";
            ++broken;
        } else {
            const std::string old = replaysDir + "/" + stem + ".replay";
            const std::optional<std::string> a = ReadText(old), b = ReadText(fresh);
            // The same input is the same replay, whatever comments the old file has.
            hy::Replay oldReplay, newReplay;
            std::string error;
            // Both texts are parsed and written out again before comparing, so differences in
            // layout do not count. An old file that is missing or does not parse counts as
            // different and is replaced.
            const bool same = a && b && hy::Replay::Parse(*a, old, oldReplay, error) &&
                              hy::Replay::Parse(*b, fresh, newReplay, error) && oldReplay.ToText() == newReplay.ToText();
            if (same) {
                verdict = "unchanged";
            } else if (b) {
                // Only the parent writes into the replays folder, one pilot at a time, after all
                // the children have ended.
                std::ofstream(old, std::ios::binary) << (a ? KeepHeaderComments(*a, *b) : *b);
                verdict = a ? "changed, written" : "new, written";
                ++changed;
            } else {
                verdict = "NO LONGER SOLVES; replay kept";
                ++broken;
            }
        }
        std::printf("| %s | %s | %s | %s |\n", stem.c_str(), before.c_str(), flight.c_str(), verdict.c_str());
    }
    fs::remove_all(scratch, ec);
    std::printf("%zu pilots: %d replays changed, %d no longer solve, %d shortcuts solve\n", paths.size(), changed,
                broken, bypasses);
    // Changed replays alone give 0; a pilot that no longer solves or a shortcut that does gives 1.
    return broken + bypasses > 0 ? 1 : 0;
}

int Usage() {
    std::fputs(
        "usage: pilot SCRIPT --out REPLAY [--data DIR] [--prefs FILE] [--touch] [--verbose] [-j N]\n"
        "       pilot SCRIPT... --jitter SEEDS [-j N]      fly with a player's imprecision, a table per level\n"
        "       pilot SCRIPT --set NAME=VALUE ...        a parameter's value instead of searching it\n"
        "       pilot SCRIPT --seed S --out REPLAY       one flight with the imprecision of seed S\n"
        "       pilot --refly [--pilots DIR] [--replays DIR] [-j N]\n"
        "Plays the level of SCRIPT headless and writes the input it produced to REPLAY.\n"
        "See tools/README.md for the script steps.\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    std::string outPath, dataRoot = "data", pilotsDir = "tools/pilots", replaysDir = "data/replays";
    FlyOptions options;
    // Zero means --jitter was not given; the option itself takes 1 or more, so the two cannot be
    // confused.
    int jitter = 0, parallel = 8;
    std::optional<uint64_t> seed;
    bool refly = false;
    std::map<std::string, double> set;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        // Takes the next argument as a whole number from `lo` to 100000. "12x" is refused because
        // strtol stops before its end, and an empty value because nothing was read. `out` changes
        // only on success.
        auto count = [&](int& out, int lo) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < lo || n > 100000) return false;
            out = static_cast<int>(n);
            return true;
        };
        std::string text;
        if (a == "--out") {
            if (!value(outPath)) return Usage();
        } else if (a == "--data") {
            if (!value(dataRoot)) return Usage();
        } else if (a == "--prefs") {
            if (!value(options.prefs)) return Usage();
        } else if (a == "--pilots") {
            if (!value(pilotsDir)) return Usage();
        } else if (a == "--replays") {
            if (!value(replaysDir)) return Usage();
        } else if (a == "--jitter") {
            if (!count(jitter, 1)) return Usage();
        } else if (a == "--seed") {
            int s = 0;
            if (!count(s, 0)) return Usage();
            seed = static_cast<uint64_t>(s);
        } else if (a == "-j") {
            if (!count(parallel, 1)) return Usage();
        } else if (a == "--set") {
            // NAME=VALUE: a parameter's value for a single flight or the jitter check.
            std::string v;
            // Split at the first '='. In "a=b=1" the number part is "b=1", which strtod does not
            // read to the end, so it is refused. A name given twice keeps its last value.
            if (!value(v) || v.find('=') == std::string::npos) return Usage();
            char* end = nullptr;
            const std::string num = v.substr(v.find('=') + 1);
            const double d = std::strtod(num.c_str(), &end);
            if (num.empty() || *end) return Usage();
            set[v.substr(0, v.find('='))] = d;
        } else if (a == "--refly") {
            refly = true;
        } else if (a == "--touch") {
            options.touch = true;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (!a.empty() && a[0] != '-') {
            scripts.push_back(a);
        } else {
            return Usage();
        }
    }
    const bool oneFlight = !refly && jitter == 0;
    // --refly finds its pilots in a folder, so naming scripts beside it is an error; the other
    // modes need at least one.
    if (refly ? !scripts.empty() : scripts.empty()) return Usage();
    // A single flight or a search writes one replay, so it takes exactly one script and must have
    // --out.
    if (oneFlight && (scripts.size() != 1 || outPath.empty())) return Usage();

    std::string error;
    if (!tools::StartUp(dataRoot, error)) {
        std::fprintf(stderr, "pilot: %s\n", error.c_str());
        return 2;
    }
    try {
        if (refly) return Refly(pilotsDir, replaysDir, options, parallel);
        // The results are dropped; a bad script throws here, before hours of flights could be
        // spent on the others.
        for (const std::string& s : scripts) Load(s, set);  // every script reads before any flies
        if (jitter > 0) return Jitter(scripts, set, options, jitter, parallel);
        const Script script = Load(scripts[0], set);
        // An optional, so `--seed 0` is still a seed. It is looked at before the search, so a
        // seeded script with parameters flies once.
        if (seed) {
            options.noise = pilot::HumanNoise{*seed};
            return FlyOnce(script, options, outPath);
        }
        // One --set is enough to turn the search off, even when the script has other parameters.
        if (!script.params.empty() && set.empty()) return Search(scripts[0], script, options, outPath, parallel);
        return FlyOnce(script, options, outPath);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "pilot: %s\n", e.message.c_str());
        return 2;
    }
}

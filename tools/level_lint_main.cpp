// The level linter: checks every level scene (or the named ones) against the game's own
// tables and the level manifest; one line a finding, "LEVEL: RULE: what is wrong".
//
//   level_lint [LEVEL...] [--data DIR] [--replays DIR] [--manifest FILE] [--allow FILE]
//
// Findings listed in the allow-list (levels not yet conforming) are printed as allowed
// and do not fail. Exit 0: no other findings; 1: findings; 2: bad arguments or files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tools/level_lint.h"
#include "tools/tool_common.h"

namespace {

// Returns the exit status for bad arguments, so main can print the text and leave in one
// statement, `return Usage();`.
int Usage() {
    std::fputs("usage: level_lint [LEVEL...] [--data DIR] [--replays DIR] [--manifest FILE] [--allow FILE]\n"
               "Checks the level scenes (default: every W-L scene of DIR/scenes); see tools/README.md.\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = "data", replays, manifestPath = "tools/levels-manifest.json", allowPath;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // then read the value as a level name. False when the option comes last; `out` keeps its
        // default then.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--data") {
            if (!value(data)) return Usage();
        } else if (a == "--replays") {
            if (!value(replays)) return Usage();
        } else if (a == "--manifest") {
            if (!value(manifestPath)) return Usage();
        } else if (a == "--allow") {
            if (!value(allowPath)) return Usage();
        } else if (!a.empty() && a[0] != '-') {
            levels.push_back(a);
        } else {
            return Usage();
        }
    }
    // Settled after the loop because the default depends on --data, which may come at any
    // position: `--data d` alone gives d/replays.
    if (replays.empty()) replays = data + "/replays";
    hy::Log::SetQuiet(true);
    std::string error;
    lint::Manifest manifest;
    std::set<std::pair<std::string, std::string>> allowed;
    // The order matters: LintLevel needs StartUp to have run. The chain stops at the first step
    // that fails, so `error` holds that step's message.
    if (!tools::StartUp(data, error) || !manifest.Load(manifestPath, error) ||
        (!allowPath.empty() && !lint::LoadAllowList(allowPath, allowed, error))) {
        std::fprintf(stderr, "level_lint: %s\n", error.c_str());
        return 2;
    }
    if (levels.empty()) {
        std::error_code ec;
        int w = 0, l = 0;
        // The filter passes over scenes whose names do not parse as W-L levels; w and l are filled
        // only because ParseLevelName wants somewhere to put them.
        for (const auto& e : std::filesystem::directory_iterator(data + "/scenes", ec))
            if (e.path().extension() == ".json" && tools::ParseLevelName(e.path().stem().string(), w, l))
                levels.push_back(e.path().stem().string());
        std::sort(levels.begin(), levels.end(), tools::LevelOrder);
    }
    lint::Options options;
    options.manifest = &manifest;
    options.replaysDir = replays;
    int failing = 0, allowedCount = 0;
    // The allow-list entries that matched a finding in this run; what is left over is reported
    // below.
    std::set<std::pair<std::string, std::string>> used;
    for (const std::string& level : levels) {
        std::vector<lint::Finding> findings = lint::LintLevel(level, options);
        for (lint::Finding& f : findings) {
            // There is no break, so with both "1-1 RULE" and "1-1 *" listed, one finding marks
            // both as used and neither gets the note below.
            for (const auto& key : {std::make_pair(level, f.rule), std::make_pair(level, std::string("*"))})
                if (allowed.count(key)) {
                    f.allowed = true;
                    used.insert(key);
                }
            std::printf("%s%s\n", f.allowed ? "allowed: " : "", f.Text().c_str());
            (f.allowed ? allowedCount : failing) += 1;
        }
        // Allowed findings also keep a level from being called ok.
        if (findings.empty()) std::printf("%s: ok\n", level.c_str());
    }
    // Entries for levels outside this run are passed over, since nothing was learnt about them:
    // linting only 1-1 says nothing about an entry for 1-2.
    for (const auto& key : allowed)
        if (!used.count(key) && std::find(levels.begin(), levels.end(), key.first) != levels.end())
            std::printf("note: %s %s is in the allow-list but passes; take it off the list\n", key.first.c_str(),
                        key.second.c_str());
    std::printf("%zu levels: %d findings, %d allowed (not yet conforming)\n", levels.size(), failing, allowedCount);
    return failing > 0 ? 1 : 0;
}

// The haulyard command line: options, their checks and the usage text.
#pragma once
#include <string>
#include <vector>

namespace hy {

/// What the player or a script asked for. Empty strings and zero numbers mean "not given".
struct CommandLine {
    bool headless = false;
    bool touch = false;
    bool fullscreen = false;
    bool overview = false;  // the whole level, no HUD, its areas marked (the overview hook)
    bool help = false;
    bool version = false;
    std::string scene;       ///< scene to start in (default: the replay's scene, else "MenuMain")
    std::string replay;      ///< replay file to play
    std::string record;      ///< file to record this run's input into
    std::string screenshot;  ///< PNG written at the end of the run
    std::string prefs;       ///< preferences file (default: Prefs::DefaultPath())
    std::string trace;       ///< file that mirrors every log line
    std::string data;        ///< data folder (scenes/, prefabs/, settings.json)
    std::string frameStats;  ///< file that gets one line a frame: its number and its cost in ms
    int frames = 0;          ///< stop after this many frames (0: no limit)
    double maxSeconds = 0;   ///< stop with "timeout" after this much run time, seconds (0: default)
};

/// Parses the arguments after the program name. Options take their value as the next
/// argument or after '=' ("--scene 1-1", "--scene=1-1"); a repeated option keeps the
/// last value. False with a one-line `error` for an unknown option, a missing or bad
/// value, or a stray argument.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

/// The --help text (ends with a newline).
std::string Usage();

}  // namespace hy

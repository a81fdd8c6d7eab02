// The haulyard program: command line, start-up, the frame loop and the result line.
//
// Start-up: platform components, data folder, data/settings.json (layers, collision
// matrix, URLs), preferences, then the first scene (--scene, else the replay's scene,
// else "MenuMain"). Headless runs use the null back end and a virtual clock of exactly
// 1/30 s a frame; windowed runs pace frames to Time::targetFrameRate (60 when unset).
//
// A headless run or a replay ends when the level flow reports a result (App::result());
// any run ends when the window is closed, --frames frames have run, or --max-seconds of
// run time have passed (headless default 600 s). The last line on stdout then says how
// it ended (a player in a window plays on after a result; each result prints its line):
//   goal <scene> time <t>   exit 0   (t with one decimal)
//   fail <scene> <reason>   exit 1
//   timeout <scene>         exit 1
// A closed window or --frames ends with exit 0 and no line. Bad arguments, bad data,
// a scene that cannot be loaded, a window that cannot be opened or a screenshot that
// cannot be saved exit 2 with a message on stderr.
#pragma once
#include <functional>

namespace hy {

class Scene;

/// What --overview does with each scene entered (the game frames the whole level and marks
/// its areas); without a hook --overview is an error.
void SetOverviewHook(std::function<void(Scene&)> hook);

/// Runs the program; returns the process exit code. Game components must already be
/// registered (main does it); platform components are registered here.
int RunMain(int argc, char** argv);

}  // namespace hy

// The SDL2 back end: window, renderer, input, audio.
#pragma once
#include <memory>
#include <string>

#include "platform/render/backend.h"

namespace hy {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Draw to an offscreen target (screenshots without showing a window).
    bool offscreen = false;
};

/// Opens the window (and audio, silently absent when there is no device). Returns
/// nullptr with `error` set when there is no display.
///
/// Input it produces (key names as in input.h, keys by physical position):
///  - keyboard: letters, digits, arrows, space, return, backspace, tab, escape, f1..f12;
///    Esc also sends Back; F11 toggles full screen.
///  - mouse: pointer 0 (left button); touch: one pointer per finger, ids 1, 2, ...;
///    positions in reference canvas units (ui.h).
///  - game controllers: the left stick "a"/"d" and "w"/"s", the right stick the arrows;
///    each button the key its binding names (Input::ControllerKey: by default the d-pad
///    "a"/"d"/"w"/"s", A "space", B "h", X, Y and the shoulders "1".."4", Start
///    "escape"), read through the key bindings, after a pad-button event naming it;
///    Start and Back also send Back.
///  - closing the window: Quit.
/// The screen saver follows the system setting until the game asks otherwise
/// (Screen::sleepTimeout = kNeverSleep, or SetKeepAwake(true)).
std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions& options, std::string& error);

/// Checks a URL from the game's settings and turns it into one the desktop can open:
/// "http://" and "https://" URLs pass unchanged; "market://details?id=PKG" becomes the
/// store's web page "https://play.google.com/store/apps/details?id=PKG". Anything else
/// (other schemes, spaces, control characters, over 2000 bytes) is refused.
bool DesktopUrl(const std::string& url, std::string& out, std::string& error);

}  // namespace hy

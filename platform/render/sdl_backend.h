// The SDL2 back end: window, renderer, input, audio.
#pragma once
#include <memory>
#include <string>

#include "platform/app/backend.h"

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
std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions& options, std::string& error);

}  // namespace hy

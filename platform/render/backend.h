// What the frame loop needs from the host: events, rendering, a clock.
// The SDL back end fills these in; the null back end serves headless runs and tests.
#pragma once
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace hy {

class Scene;

class Backend {
public:
    virtual ~Backend() = default;
    /// Appends this frame's events (keys, pointers in canvas units, quit).
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    /// Draws the scene (world, then canvases) and presents it.
    virtual void Render(Scene& scene) = 0;
    /// Saves what Render drew last as a PNG; false (with a message) on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    /// Monotonic real time in seconds.
    virtual double NowSeconds() = 0;
    /// Waits (real time); the null back end returns at once.
    virtual void Sleep(double seconds) = 0;
    /// Window size in pixels (the null back end reports 1280x720).
    virtual void WindowSize(int& w, int& h) = 0;
    /// Screen saver off (keep awake) or back to the system setting.
    virtual void SetKeepAwake(bool /*keepAwake*/) {}
    /// Opens a URL with the desktop's handler; false on failure.
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
    /// Full screen on or off (the options menu; F11). Without a window it only
    /// remembers the choice.
    virtual void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    virtual bool IsFullscreen() const { return fullscreen_; }

private:
    bool fullscreen_ = false;
};

/// Headless: no window, no sound, a virtual clock.
class NullBackend : public Backend {
public:
    void PollEvents(std::vector<InputEvent>&) override {}
    void Render(Scene&) override {}
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "no window to take a screenshot of (headless)";
        return false;
    }
    double NowSeconds() override { return clock_; }
    void Sleep(double seconds) override { clock_ += seconds; }
    void WindowSize(int& w, int& h) override { w = 1280; h = 720; }

private:
    double clock_ = 0.0;
};

}  // namespace hy

// Turns SDL events into the engine's input events (part of the SDL back end).
#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace hy {

class SdlInput {
public:
    ~SdlInput();
    /// Translates one event. `pixelW`/`pixelH`: drawable size; `windowW`/`windowH`:
    /// window size in SDL's (point) coordinates, which mouse events use.
    void Translate(const SDL_Event& e, int pixelW, int pixelH, int windowW, int windowH, std::vector<InputEvent>& out);
    /// Lets go of every key and pointer (focus lost).
    void ReleaseAll(std::vector<InputEvent>& out);
    /// Whether F11 was pressed since the last call.
    bool TakeFullscreenToggle();

    /// The key name for a scancode ("" when the game has none).
    static const char* KeyName(SDL_Scancode sc);

private:
    // Several sources (a key, a stick, a d-pad) can hold one key name; it goes up when
    // the last of them lets go.
    void Hold(const std::string& name, int source, bool down, std::vector<InputEvent>& out);
    void Axis(SDL_JoystickID id, int axis, int value, std::vector<InputEvent>& out);
    Vec2 ToCanvas(float px, float py, int pixelH) const;

    std::map<std::string, std::set<int>> holders_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    bool toggleFullscreen_ = false;
};

}  // namespace hy

// The loading screen: a canvas object named "LoadingScreen" that each menu scene (and
// the level HUD) carries, inactive until a scene change shows it.
#pragma once

namespace game {

/// Shows and hides the active scene's "LoadingScreen" object. Scenes without one are
/// left alone.
struct LoadingScreen {
    /// Name of the scene object that is the loading screen.
    static constexpr const char* kObjectName = "LoadingScreen";
    /// Shown on every scene change, just before the load is requested.
    static void Show();
    /// Hidden when a menu is created.
    static void Hide();
    /// Whether the active scene's loading screen is up.
    static bool IsShown();
};

}  // namespace game

// The loading screen: a canvas object named "LoadingScreen" that each menu scene (and
// the level HUD) carries, inactive until a scene change shows it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"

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

    /// Shows the loading screen and asks for `scene` once a frame with the screen on it
    /// has been drawn: a scene loads at the end of the frame that asks for it, before
    /// that frame is drawn, so a screen shown and a load asked for in the same frame
    /// would never be seen. A later call before then replaces the scene, as the scene
    /// manager's later request does. Without a loading screen that can show, `scene`
    /// is asked for at once.
    static void ShowAndLoad(const std::string& scene);
    /// The scene a shown loading screen is waiting to ask for; empty when none.
    static std::string WaitingScene();
};

/// Put on the loading screen by ShowAndLoad: asks for the scene in the first frame
/// after the one that showed the screen.
class LoadingScreenLoad : public hy::Behaviour {
    HY_COMPONENT(LoadingScreenLoad)
public:
    std::string scene;
    /// Time::frameCount of the frame that showed the screen.
    int64_t shownInFrame = 0;
    void OnFrame() override;
};

}  // namespace game

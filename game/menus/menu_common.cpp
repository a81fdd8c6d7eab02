/*
 * Gives the menus their shared lookups, time texts and scene steps. World number and progress come
 * from preferences, with out-of-range values replaced by usable ones. EnterMenu resets time scale,
 * frame rate, audio pause and loading screen, while GoToScene checks a scene before leaving the
 * menu.
 */
#include "game/menus/menu_common.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/hud/loading_screen.h"
#include "game/level/best_run.h"
#include "game/level/lap_time_manager.h"
#include "platform/app/app.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace game {
int MenuLevelsInWorld(int world) {
    if (world < 1 || world > kWorldCount) return 0;
    return LapTimeManagerScript::kLevelsPerWorld[static_cast<size_t>(world - 1)];
}

std::string MenuLevelSceneName(int world, int level) { return LapTimeManagerScript::LevelSceneName(world, level); }

int ChosenWorld() {
    const int world = hy::Prefs::GetInt("WorldNumber", 1);
    return (world >= 1 && world <= kWorldCount) ? world : 1;
}

int HighestLevelPassed(int world) {
    return std::max(0, static_cast<int>(hy::Prefs::GetInt("HighestLevelPassedWorld" + std::to_string(world), 0)));
}

float WorldTotalTime(int world) {
    // Summed in tenths, as the times are stored, so the total shows no float dust.
    int64_t tenths = 0;
    for (int level = 1; level <= MenuLevelsInWorld(world); ++level)
        tenths += std::llround(static_cast<double>(BestTime(world, level)) * 10.0);
    return static_cast<float>(static_cast<double>(tenths) / 10.0);
}

// Button indices count from 0: with nothing passed, button 0 is open and button 1 is locked until
// level 1 is passed.
bool IsLevelLocked(int buttonIndex, int highestPassed) { return highestPassed < buttonIndex; }

std::string FormatMenuTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    // Rounding to tenths comes before the split so that it carries: 59.96 becomes 600 tenths and
    // reads "1:00.0", not "0:60.0". The cap keeps huge values within the integer range.
    const int64_t tenths = std::llround(static_cast<double>(std::min(seconds, 1.0e8f)) * 10.0);
    const int64_t minutes = tenths / 600;
    const int64_t secs = (tenths / 10) % 60;
    std::string text = std::to_string(minutes) + ":";
    if (secs < 10) text += "0";
    text += std::to_string(secs) + "." + std::to_string(tenths % 10);
    return text;
}

void EnterMenu() {
    LoadingScreen::Hide();
    hy::Time::timeScale = 1.0f;
    hy::Time::targetFrameRate = 30;
    if (hy::Audio::Paused()) hy::Audio::SetPaused(false);
}

bool BackPressedThisFrame() {
    if (hy::Input::GetKeyDown("escape")) return true;
    for (const hy::InputEvent& e : hy::Input::FrameEvents())
        if (e.kind == hy::InputEvent::Kind::Back) return true;
    return false;
}

bool GoToScene(const std::string& scene) {
    // Checked before the loading screen goes up, so a missing scene leaves the player in a working
    // menu.
    if (!hy::SceneLoader::SceneExists(scene)) {
        hy::Log::Warn("scene '" + scene + "' is not in data/scenes; staying in this menu");
        return false;
    }
    LoadingScreen::ShowAndLoad(scene);
    return true;
}

}  // namespace game

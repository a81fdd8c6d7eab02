// What the menus share: the progress they read, time texts, scene changes behind the
// loading screen, and the device back button.
#pragma once
#include <string>

namespace game {

/// Worlds of the game and their level counts (world 5 has 11 levels).
constexpr int kWorldCount = 9;
/// Levels of `world` (1..9), from the level controller's table; 0 outside.
int MenuLevelsInWorld(int world);
/// The level scene of a world and level, as the run flow names it: "3-7".
std::string MenuLevelSceneName(int world, int level);

// Progress as the menus read it. Stored values outside their range read as the
// nearest sensible value, so a damaged file never locks level 1 or breaks a total
// (the best time of a level: BestTime in game/level/best_run.h).
/// "WorldNumber": the world chosen for play, 1..9 (1 when missing or out of range).
int ChosenWorld();
/// "HighestLevelPassedWorld" + W: 0 when none (never negative).
int HighestLevelPassed(int world);
/// Sum of the stored best times of the world's levels, in seconds.
float WorldTotalTime(int world);
/// Button i (level i + 1) is locked while the highest passed level is below i.
bool IsLevelLocked(int buttonIndex, int highestPassed);

/// A time for the menus: minutes, seconds and tenths, "1:23.4" (rounded to tenths).
std::string FormatMenuTime(float seconds);

/// Every menu runs this at creation: the loading screen goes, game time runs at
/// normal speed, sound is not left paused by a level, the frame rate is 30.
void EnterMenu();

/// The device back button went down in this frame: Esc, or a controller's back button.
bool BackPressedThisFrame();

/// Shows the loading screen and asks for `scene` once the screen has been drawn
/// (LoadingScreen::ShowAndLoad). A scene that is not shipped is not
/// requested (a log line says so) and the loading screen stays down; returns whether
/// the load was requested.
bool GoToScene(const std::string& scene);

}  // namespace game

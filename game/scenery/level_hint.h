// The hint the level mechanisms show in the info dialog when the task moves on.
#pragma once
#include <string>

namespace game {

class LevelRegistry;         // game/level/level_registry.h

/// Shows `text` with LoadProperDlgWithText of the level's touch manager, unless the level
/// has ended (the goal or fail dialog is up). Does nothing without a level controller,
/// touch manager or text.
void ShowLevelHint(const LevelRegistry* ltm, const std::string& text);

}  // namespace game

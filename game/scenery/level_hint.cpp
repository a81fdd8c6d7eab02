#include "game/scenery/level_hint.h"

#include "game/controls/controls.h"
#include "game/level/level_registry.h"

namespace game {

void ShowLevelHint(const LevelRegistry* ltm, const std::string& text) {
    if (!ltm || text.empty()) return;
    Controls* touch = ltm->TouchManager.Get();
    // After the goal or a failure the game-logic buttons are off; a hint would cover the dialog.
    if (!touch || touch->GameLogicButtonsDisabled) return;
    touch->LoadProperDlgWithText(text);
}

}  // namespace game

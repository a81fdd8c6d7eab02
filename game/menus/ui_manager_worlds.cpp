/*
 * Shows the progress of each world and leads on to its levels. OnCreate fills the labels once, and
 * a world press hands its choice to the levels menu through the "WorldNumber" preference.
 */
#include "game/menus/ui_manager_worlds.h"

#include <algorithm>
#include <string>

#include "game/consent/interstitial_and_rating.h"
#include "game/menus/menu_common.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace game {

void UIManagerWorlds::Describe(hy::Fields& f) {
    f.Field("ListOfWorldProgressLabels", ListOfWorldProgressLabels);
    f.Handler("BtnWorldPressed", &UIManagerWorlds::BtnWorldPressed);
    f.Handler("BtnBackPressed", &UIManagerWorlds::BtnBackPressed);
}

void UIManagerWorlds::OnCreate() {
    EnterMenu();
    InterstitialAndRating::ShowBanner();
    // Labels beyond the ninth are left as they are, since no world belongs to them.
    for (size_t i = 0; i < ListOfWorldProgressLabels.size() && i < kWorldCount; ++i) {
        const int world = static_cast<int>(i) + 1;
        const int count = MenuLevelsInWorld(world);
        // Capped at the world's size: a stored 14 in world 5 shows "11 / 11".
        const int passed = std::min(HighestLevelPassed(world), count);
        if (ListOfWorldProgressLabels[i])
            ListOfWorldProgressLabels[i]->SetText(std::to_string(passed) + " / " + std::to_string(count));
    }
}

void UIManagerWorlds::OnFrame() {
    if (BackPressedThisFrame()) Back();
}

void UIManagerWorlds::Back() {
    if (InterstitialAndRating::RatingScreenShown()) InterstitialAndRating::HideRatingScreen();
    else BtnBackPressed();
}

void UIManagerWorlds::BtnWorldPressed(int world) {
    if (world < 1 || world > kWorldCount) return;
    // Must come before the load, because the levels menu reads the world through ChosenWorld when
    // it is created.
    hy::Prefs::SetInt("WorldNumber", world);
    GoToScene("MenuLevels");
}

void UIManagerWorlds::BtnBackPressed() { GoToScene("MenuMain"); }

}  // namespace game

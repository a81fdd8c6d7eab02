/*
 * Fills the levels menu once at creation, then adds the level pictures one per frame. OnCreate
 * reads the chosen world and its highest passed level into world_ and highestPassed_; IsLocked
 * judges by these two, so the buttons, pictures and presses agree for as long as the menu is up.
 * Open levels are queued in picturesToDraw_ for OnFrame. A level press passes the lock check and
 * the check for a shipped scene, and then starts either the level or, in watch mode, its best run.
 */
#include "game/menus/ui_manager_levels.h"

#include <string>

#include "game/consent/interstitial_and_rating.h"
#include "game/level/best_run.h"
#include "game/menus/level_thumbnails.h"
#include "game/menus/menu_common.h"
#include "platform/core/scene_loader.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

// Gives null both for an index past the end and for an unset entry, so the lists beside
// ListOfLevelButtons may be shorter or have gaps.
template <class T>
T* At(const std::vector<hy::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// Locked buttons are drawn at half opacity; open ones in full.
constexpr float kLockedAlpha = 0.5f;

}  // namespace

void UIManagerLevels::Describe(hy::Fields& f) {
    f.Field("ListOfLevelButtons", ListOfLevelButtons);
    f.Field("ListOfLevelImages", ListOfLevelImages);
    f.Field("ListOfLockImages", ListOfLockImages);
    f.Field("ListOfLevelLabels", ListOfLevelLabels);
    f.Field("ListOfLevelTimeLabels", ListOfLevelTimeLabels);
    f.Field("LblWorld", LblWorld);
    f.Field("LblTotalTime", LblTotalTime);
    f.Field("LblMessage", LblMessage);
    f.Field("BtnWatchBest", BtnWatchBest);
    f.Field("LblWatchBest", LblWatchBest);
    f.Handler("BtnWatchBestPressed", &UIManagerLevels::BtnWatchBestPressed);
    f.Handler("BtnLevelPressed", &UIManagerLevels::BtnLevelPressed);
    f.Handler("BtnBackPressed", &UIManagerLevels::BtnBackPressed);
}

bool UIManagerLevels::IsLocked(int level) const {
    // With level 3 the highest passed, level 4 is button index 3 and open, since 3 is not below 3;
    // level 5 is index 4 and locked. Levels outside the world count as locked, which covers bad
    // numbers from callers too.
    return level < 1 || level > MenuLevelsInWorld(world_) || IsLevelLocked(level - 1, highestPassed_);
}

void UIManagerLevels::OnCreate() {
    EnterMenu();
    InterstitialAndRating::ShowBanner();
    // world_ and highestPassed_ must be set before the first IsLocked call below.
    world_ = ChosenWorld();
    highestPassed_ = HighestLevelPassed(world_);
    const int count = MenuLevelsInWorld(world_);

    if (LblWorld) LblWorld->SetText("World " + std::to_string(world_));
    if (LblTotalTime) LblTotalTime->SetText("Total time: " + FormatMenuTime(WorldTotalTime(world_)));
    if (LblMessage) LblMessage->SetText("");

    bool anyBestRun = false;
    // Once one best run is found, the remaining levels are not looked up. A run of a locked level
    // does not count.
    for (int level = 1; level <= count; ++level)
        anyBestRun = anyBestRun || (!IsLocked(level) && BestRun::Exists(MenuLevelSceneName(world_, level)));
    if (BtnWatchBest) BtnWatchBest->SetActive(anyBestRun);

    for (size_t i = 0; i < ListOfLevelButtons.size(); ++i) {
        hy::GameObject* button = ListOfLevelButtons[i].Get();
        if (!button) continue;
        const int level = static_cast<int>(i) + 1;
        // Buttons beyond the world's last level are hidden: in world 5, with 11 levels, the
        // twelfth goes.
        button->SetActive(level <= count);
        if (level > count) continue;
        const bool locked = IsLocked(level);
        if (auto* image = button->GetComponent<hy::Image>()) image->color.a = locked ? kLockedAlpha : 1.0f;
        if (auto* b = button->GetComponent<hy::Button>()) b->interactable = !locked;
        if (hy::GameObject* inner = At(ListOfLevelImages, i)) {
            inner->SetActive(!locked);
            // Only queued here; drawing every picture now would hold up the menu's first frame.
            if (!locked) picturesToDraw_.push_back(level);
        }
        if (hy::GameObject* lock = At(ListOfLockImages, i)) lock->SetActive(locked);
        if (hy::Text* label = At(ListOfLevelLabels, i)) {
            label->SetText(std::to_string(level));
            label->gameObject()->SetActive(!locked);
        }
        if (hy::Text* time = At(ListOfLevelTimeLabels, i)) {
            // A best time of zero means none is stored, and the label is left empty.
            const float best = BestTime(world_, level);
            time->SetText(best > 0.0f ? FormatMenuTime(best) : "");
        }
    }
}

void UIManagerLevels::ShowLevelPicture(int level) const {
    // Only open levels are drawn (a locked one shows its padlock); a level that is not
    // shipped keeps the scene's own icon.
    const std::string scene = MenuLevelSceneName(world_, level);
    // The index is taken before IsLocked tests the range, so level must be 1 or more; the queue
    // holds only such levels.
    hy::GameObject* inner = At(ListOfLevelImages, static_cast<size_t>(level - 1));
    if (!inner || IsLocked(level) || !hy::SceneLoader::SceneExists(scene)) return;
    auto* image = inner->GetComponent<hy::Image>();
    const hy::Sprite* picture = image ? LevelThumbnail(scene) : nullptr;
    // Without a picture the image is not touched and keeps the icon from the scene.
    if (!picture) return;
    image->SetSprite(hy::SpriteRef{picture->name, picture});
    image->preserveAspect = true;
}

void UIManagerLevels::OnFrame() {
    // One level's picture a frame: the menu shows at once and the pictures follow.
    if (!picturesToDraw_.empty()) {
        ShowLevelPicture(picturesToDraw_.front());
        // The entry goes whether or not a picture was set, so a level without one is not tried
        // again every frame.
        picturesToDraw_.erase(picturesToDraw_.begin());
    }
    if (BackPressedThisFrame()) Back();
}

void UIManagerLevels::Back() {
    // One back press does one thing: it takes down the rating screen, and only the next one leaves
    // the menu.
    if (InterstitialAndRating::RatingScreenShown()) InterstitialAndRating::HideRatingScreen();
    else BtnBackPressed();
}

void UIManagerLevels::BtnLevelPressed(int level) {
    // Locked buttons are not interactable either, but this check also holds for calls that do not
    // come from a button.
    if (IsLocked(level)) return;
    const std::string scene = MenuLevelSceneName(world_, level);
    if (!hy::SceneLoader::SceneExists(scene)) {
        if (LblMessage) LblMessage->SetText("World " + std::to_string(world_) + " Level " + std::to_string(level) +
                                            " is on its way. Try another level.");
        // Leaves before "LevelNumber" is written, so the preference keeps its earlier level.
        return;
    }
    if (watching_) {
        hy::Prefs::SetInt("LevelNumber", level);
        // A damaged file is ignored (and logged): the player is told there is nothing to see.
        if (!BestRun::Watch(scene) && LblMessage)
            LblMessage->SetText("No best run of World " + std::to_string(world_) + " Level " + std::to_string(level) +
                                " to watch yet.");
        // Watch mode stays on, so after a failed try the player can pick another level straight
        // away.
        return;
    }
    // Stored before the load is requested, so the number is in place when the level scene starts.
    hy::Prefs::SetInt("LevelNumber", level);
    GoToScene(scene);
}

void UIManagerLevels::BtnWatchBestPressed() {
    watching_ = !watching_;
    if (LblWatchBest) LblWatchBest->SetText(watching_ ? "Play instead" : "Watch best run");
    // Leaving watch mode also clears whatever note was showing.
    if (LblMessage) LblMessage->SetText(watching_ ? "Pick a level to watch your best run of it." : "");
}

void UIManagerLevels::BtnBackPressed() { GoToScene("MenuWorlds"); }

}  // namespace game

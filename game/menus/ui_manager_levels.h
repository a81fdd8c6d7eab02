// The levels menu ("MenuLevels") of the world stored in "WorldNumber": one button per
// level with a picture of that level, locked ones at half opacity with a padlock in place
// of their picture and number, the best time under each passed level, the world's total
// time, and back to the worlds.
#pragma once
#include <vector>

#include "platform/core/object.h"

namespace hy {
class Text;
}

namespace game {

class UIManagerLevels : public hy::Behaviour {
    HY_COMPONENT(UIManagerLevels)
public:
    /// The twelve level buttons (objects with Image and Button), in level order.
    std::vector<hy::Ref<hy::GameObject>> ListOfLevelButtons;
    /// Each button's inner picture, hidden while locked; it shows the level's own
    /// picture when the level is shipped.
    std::vector<hy::Ref<hy::GameObject>> ListOfLevelImages;
    /// Each button's padlock, shown while locked.
    std::vector<hy::Ref<hy::GameObject>> ListOfLockImages;
    /// Each button's number, hidden while locked.
    std::vector<hy::Ref<hy::Text>> ListOfLevelLabels;
    /// The best time under each button ("" until the level is passed).
    std::vector<hy::Ref<hy::Text>> ListOfLevelTimeLabels;
    /// "World 3".
    hy::Ref<hy::Text> LblWorld;
    /// "Total time: 12:34.5".
    hy::Ref<hy::Text> LblTotalTime;
    /// A short note (a level that is not shipped yet).
    hy::Ref<hy::Text> LblMessage;
    /// "Watch best run": the next level pressed plays the player's best run of it
    /// instead; shown while some level of the world has one. Its label.
    hy::Ref<hy::GameObject> BtnWatchBest;
    hy::Ref<hy::Text> LblWatchBest;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnFrame() override;

    /// Level button `level` (1-based): ignored while locked; else loading screen,
    /// "LevelNumber" := level, and the level scene.
    void BtnLevelPressed(int level);
    /// Watch mode on or off.
    void BtnWatchBestPressed();
    bool watching() const { return watching_; }
    /// Back to the worlds menu.
    void BtnBackPressed();
    /// Back: the rating screen if it is up, else the worlds menu.
    void Back();

    /// The world shown and its highest passed level (read at creation).
    int world() const { return world_; }
    int highestPassed() const { return highestPassed_; }
    bool IsLocked(int level) const;

private:
    void ShowLevelPicture(int level) const;
    int world_ = 1;
    // Open levels whose picture is still to be drawn, in order.
    std::vector<int> picturesToDraw_;
    int highestPassed_ = 0;
    bool watching_ = false;
};

}  // namespace game

// The worlds menu ("MenuWorlds"): the nine worlds, each with how many of its levels
// are passed. A world button stores the world and opens its levels menu.
#pragma once
#include <vector>

#include "platform/core/object.h"

namespace hy {
class Text;
}

namespace game {

class UIManagerWorlds : public hy::Behaviour {
    HY_COMPONENT(UIManagerWorlds)
public:
    /// One label per world, in world order: levels passed of the world's levels.
    std::vector<hy::Ref<hy::Text>> ListOfWorldProgressLabels;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnFrame() override;

    /// World button `world` (1..9): loading screen, "WorldNumber" := world, "MenuLevels".
    void BtnWorldPressed(int world);
    /// Back to the main menu.
    void BtnBackPressed();
    /// Back: the rating screen if it is up, else the main menu.
    void Back();
};

}  // namespace game

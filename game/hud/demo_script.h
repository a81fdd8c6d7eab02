// The demonstration seen on the HUD: its banner, and the control pads lit as the run
// presses them (the demonstration itself: game/level/demo.h).
#pragma once
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Text;
}

namespace game {

class TouchManagerScript;

/// One per level scene, on the object "Demo": while a demonstration plays it shows the
/// banner and lights each control pad the run presses, by button or by key.
class DemoScript : public hy::Behaviour {
    HY_COMPONENT(DemoScript)
public:
    hy::Ref<TouchManagerScript> TouchManager;
    /// "Demonstration" banner over the HUD; hidden outside a demonstration.
    hy::Ref<hy::Text> Banner;
    /// Colour of a lit pad.
    hy::Color LitColor{1.0f, 0.7f, 0.0f, 0.9f};

    void Describe(hy::Fields& f) override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    std::vector<hy::Color> normal_;
};

}  // namespace game

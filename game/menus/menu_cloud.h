// A cloud of the menu backdrop that drifts across the sky and comes round again.
#pragma once
#include "platform/core/object.h"

namespace game {

/// Moves its object along x at `Speed` world units per second of game time; past
/// `MaxX` it starts again at `MinX`.
class MenuCloud : public hy::Behaviour {
    HY_COMPONENT(MenuCloud)
public:
    float Speed = 0.2f;
    float MinX = -13.0f;
    float MaxX = 13.0f;

    void Describe(hy::Fields& f) override;
    void OnFrame() override;
};

}  // namespace game

// Scenery effects: drifting clouds, render queue groups and the hint arrows' band.
#include "game/scenery/scenery_effects.h"
#include "platform/render/draw_list.h"
#include "tests/scenery/scenery_fixture.h"

namespace scenery_tests {
namespace {

using SceneryEffectsTest = SceneryTest;

// 30 physics steps move a cloud 0.3 units left, whatever the frame rate.
TEST_F(SceneryEffectsTest, ACloudDriftsAHundredthOfAUnitEachPhysicsStep) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 12.0f}) {
        SCOPED_TRACE(dt);
        // Each frame length gets a freshly built level, so drift from the previous pass cannot
        // carry over.
        Level(1, 1, Prefab("Cloud", "cloud", 4, 12));
        // Position and step count are read together as baselines, so any steps taken while the
        // level started drop out of the comparison.
        const float x0 = T("cloud").Position().x;
        const int64_t steps0 = hy::Time::fixedStepCount;
        while (hy::Time::fixedStepCount < steps0 + 30) app_->RunFrame(dt);
        // A long frame may run several steps: compare with the steps actually taken.
        const auto steps = static_cast<float>(hy::Time::fixedStepCount - steps0);
        // At exactly 30 steps the cloud should be at x0 - 0.3; if the last frame overshoots to 32,
        // at x0 - 0.32. The tolerance absorbs rounding from adding many small moves.
        EXPECT_NEAR(T("cloud").Position().x, x0 - 0.01f * steps, 1e-4f);
        EXPECT_GE(steps, 30.0f);
        EXPECT_EQ(T("cloud").Position().y, 12.0f);
    }
}

// Draw order follows the groups: 2000 (backgrounds and what a mask covers), 2002 (masks),
// then the default 3000, whatever the sorting orders within the groups say.
TEST_F(SceneryEffectsTest, RenderQueueGroupsDrawInOrder) {
    // Builds one scene object as JSON. An empty `script` leaves just the sprite, and an empty
    // `children` omits that key, so the text stays valid either way.
    auto drawing = [](const std::string& name, int order, const std::string& script,
                      const std::string& children = "") {
        return R"({"name": ")" + name + R"(", "components": [{"type": "SpriteRenderer", "sprite": "cloud-1",
                  "sortingOrder": )" + std::to_string(order) + "}" + (script.empty() ? "" : R"(, {"type": ")" + script + R"("})") +
               "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
    };
    // The sorting orders work against the groups on purpose: by sorting order alone, "plain"
    // (-100) and "mask" (-50) would come first, yet they must come last.
    Level(1, 1,
          drawing("plain", -100, "") + "," + drawing("mask", -50, "ObscureMe") + "," +
              drawing("behindMask", 60, "RenderBeforeMaskScript") + "," +
              drawing("backdrop", 80, "BackgroundScript", drawing("backdropChild", 90, "")));
    std::vector<std::string> order;
    for (hy::Component* c : hy::gfx::WorldDrawOrder(*app_->scene())) {
        const std::string& n = c->gameObject()->name();
        // The level brings renderers of its own, so only the five test objects are kept, in their
        // relative order.
        if (n == "plain" || n == "mask" || n == "behindMask" || n == "backdrop" || n == "backdropChild")
            order.push_back(n);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"behindMask", "backdrop", "backdropChild", "mask", "plain"}));
    // The child carries no script itself; its queue has to come from the BackgroundScript on its
    // parent.
    EXPECT_EQ(Get<hy::SpriteRenderer>("backdropChild")->renderQueue, game::kRenderQueueBackground);
    EXPECT_EQ(Get<hy::SpriteRenderer>("mask")->renderQueue, game::kRenderQueueObscured);
}

// `before` is the isActive flag set on the animator, `after` the one expected once the script has
// run.
struct ArrowCase {
    const char* prefab;
    float position;  // local x or y
    bool before, after;
};

TEST_F(SceneryEffectsTest, HintArrowsSwitchOnlyAtTheEndsOfTheirBand) {
    // At or beyond the upper end (2 sideways, 6 upright) the flag turns on, at or below the lower
    // end (0 and 5) it turns off. In between it keeps its state, so 1.0 and 5.5 appear with both
    // starting values.
    const ArrowCase cases[] = {
        {"HintArrowLeftRight", 1.0f, false, false}, {"HintArrowLeftRight", 1.0f, true, true},
        {"HintArrowLeftRight", 2.0f, false, true},  {"HintArrowLeftRight", 0.0f, true, false},
        {"HintArrowLeftRight", 1.99f, false, false}, {"HintArrowLeftRight", 0.01f, true, true},
        {"HintArrowLeftRight", -3.0f, true, false}, {"HintArrowUpDown", 5.5f, true, true},
        {"HintArrowUpDown", 5.5f, false, false},    {"HintArrowUpDown", 6.0f, false, true},
        {"HintArrowUpDown", 5.0f, true, false},     {"HintArrowUpDown", 9.0f, false, true},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " at " + std::to_string(c.position) + (c.before ? " (on)" : " (off)"));
        // The offset parent separates local from world coordinates: local x 1 is world x 31, which
        // would count as past the band if world positions were used.
        Level(1, 1, R"({"name": "holder", "position": [30, 40], "children": [)" + Prefab(c.prefab, "arrow", 0, 0) + "]}");
        auto* animator = Get<game::Animator>("arrow");
        ASSERT_NE(animator, nullptr);
        ASSERT_EQ(Get<game::HintArrowScript>("arrow")->animator.Get(), animator);
        animator->SetBool("isActive", c.before);
        // Wrapped in std::string so that the text is compared, not the pointers.
        const bool vertical = std::string(c.prefab) == "HintArrowUpDown";
        T("arrow").SetLocalPosition(vertical ? hy::Vec3{0.0f, c.position, 0.0f} : hy::Vec3{c.position, 0.0f, 0.0f});
        Frames(2);
        EXPECT_EQ(animator->GetBool("isActive"), c.after);
    }
}

}  // namespace
}  // namespace scenery_tests

// The level overview: the camera frames the whole ground, the HUD is not drawn, and the
// level's areas are marked and labelled.
#include <gtest/gtest.h>

#include "game/hud/overview.h"
#include "platform/app/app.h"
#include "platform/render/draw_list.h"
#include "platform/render/render.h"
#include "tests/tools/tools_fixture.h"

namespace tools_tests {
namespace {

TEST_F(ToolsTest, OverviewFramesTheWholeLevelAndMarksItsAreas) {
    tools::BeginRun(false, "overview");
    {
        hy::App app;
        std::string error;
        ASSERT_TRUE(app.EnterScene("1-1", error)) << error;
        game::AttachOverview(*app.scene());
        app.RunFrame(tools::kFrameDt);
        app.RunFrame(tools::kFrameDt);

        // The fixture's ground runs from x -30 to 40: all of it is in the picture.
        hy::Camera* cam = hy::gfx::MainCamera(*app.scene());
        ASSERT_TRUE(cam);
        const hy::Vec2 left = cam->WorldToScreen({-30, 4}, 1280, 720), right = cam->WorldToScreen({40, 4}, 1280, 720);
        EXPECT_GE(left.x, 0.0f);
        EXPECT_LE(right.x, 1280.0f);
        EXPECT_GT(right.x - left.x, 1100.0f) << "the level fills the width";

        const hy::gfx::Overlay& o = hy::gfx::CurrentOverlay();
        EXPECT_TRUE(o.hideUi);
        EXPECT_EQ(o.title, "1-1  Load the pallet to the truck.");
        std::map<std::string, int> labels;
        for (const hy::gfx::OverlayShape& s : o.shapes)
            if (!s.label.empty()) ++labels[s.label];
        EXPECT_EQ(labels["goal"], 1);
        EXPECT_EQ(labels["load area"], 2) << "the truck's and the van's";
        EXPECT_EQ(labels.count("crane camera floor"), 0u) << "no crane here";

        // Without the HUD the frame's only text is the title and the labels.
        hy::gfx::DrawList frame;
        hy::gfx::BuildFrame(*app.scene(), 1280, 720, frame);
        int texts = 0;
        for (const hy::gfx::DrawCommand& c : frame.commands) texts += c.kind == hy::gfx::DrawCommand::Kind::Text ? 1 : 0;
        EXPECT_EQ(texts, 1 + labels["goal"] + labels["load area"]);
    }
    EXPECT_TRUE(hy::gfx::CurrentOverlay().shapes.empty()) << "the overlay goes with its scene";
    EXPECT_FALSE(hy::gfx::CurrentOverlay().hideUi);
    tools::EndRun();
}

}  // namespace
}  // namespace tools_tests

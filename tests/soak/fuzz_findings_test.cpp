// What the fuzz targets (fuzz/) found, kept as tests: each input is refused with a
// message that names its file, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/replay.h"
#include "platform/core/scene_loader.h"
#include "tests/soak/game_harness.h"

namespace {

const std::string kData = HAULYARD_SOURCE_DIR "/data";

// fuzz_scene: a number beyond a double's range is nlohmann's out_of_range, not a parse
// error; the loader let it through and the program ended in std::terminate.
TEST(FuzzFindings, SceneWithANumberTooLargeIsRefusedWithItsFileNamed) {
    std::string error;
    ASSERT_TRUE(hy::harness::InitGame(kData, error)) << error;
    for (const char* text : {R"({"objects": [{"name": "a", "position": [1e390, 0]}]})",
                             R"({"include": ["level-base"], "objects": [], "set": {"x": -1e400}})"}) {
        SCOPED_TRACE(text);
        auto scene = hy::SceneLoader::LoadFromText(text, "big.json", error);
        EXPECT_EQ(scene, nullptr);
        EXPECT_EQ(error.rfind("big.json: ", 0), 0u) << error;
        EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    }
}

// fuzz_replay: "scene 0\r\r" kept a carriage return in the scene name, which the
// writer then wrote out raw, so the replay did not read back the same. Scene names
// in replays are now held to the loader's rule.
TEST(FuzzFindings, ReplaySceneMustBeAValidSceneName) {
    struct Case {
        std::string sceneLine;
        std::string error;  // "" when the replay reads
    };
    const Case cases[] = {
        {"scene 1-1", ""},
        {"scene TestTrucks", ""},
        {"scene 0\r\r", "r.replay:2: '0\\x0D' is not a valid scene name"},
        {"scene ../menu", "r.replay:2: '../menu' is not a valid scene name"},
        {"scene .hidden", "r.replay:2: '.hidden' is not a valid scene name"},
        {"scene a\x01", "r.replay:2: 'a\\x01' is not a valid scene name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneLine);
        hy::Replay r;
        std::string error;
        const bool ok = hy::Replay::Parse("haulyard-replay 1\n" + c.sceneLine + "\n", "r.replay", r, error);
        EXPECT_EQ(ok, c.error.empty());
        EXPECT_EQ(ok ? "" : error, c.error);
        if (!ok) continue;
        hy::Replay again;
        ASSERT_TRUE(hy::Replay::Parse(r.ToText(), "w.replay", again, error)) << error;
        EXPECT_EQ(again.scene, r.scene);
    }
}

}  // namespace

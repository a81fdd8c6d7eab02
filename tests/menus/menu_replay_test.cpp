// The game itself, headless: a recorded walk from the main menu through the first-run
// forms, the worlds and levels menus into level 1-1 and back out, ending with quit.
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MenuReplay, MainMenuToLevelOneAndBack) {
    std::string tmpl = (fs::path(::testing::TempDir()) / "menu-replay-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path prefs = dir / "prefs.json", trace = dir / "trace.txt", out = dir / "out.txt";
    const std::string replay = std::string(HAULYARD_SOURCE_DIR) + "/tests/menus/fixtures/menu_walk.replay";
    const std::string command = "'" + std::string(HAULYARD_BINARY) + "' --headless --max-seconds 30 --replay '" +
                                replay + "' --prefs '" + prefs.string() + "' --trace '" + trace.string() + "' >'" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(out);
    EXPECT_EQ(ReadText(out).find("timeout"), std::string::npos) << "the walk ends by quitting: " << ReadText(out);

    // Every scene change, in order (the first scene is entered before tracing starts).
    std::string scenes;
    std::istringstream lines(ReadText(trace));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("scene ", 0) == 0) scenes += line.substr(6) + " ";
    EXPECT_EQ(scenes, "MenuWorlds MenuLevels 1-1 MenuWorlds MenuMain ");

    const auto values = nlohmann::json::parse(ReadText(prefs))["values"];
    EXPECT_EQ(values["ConsentIsSet"]["int"], 1);
    EXPECT_EQ(values["ConsentAdType"]["string"], "NonPersonal");
    EXPECT_EQ(values["IsAgeSet"]["int"], 1);
    EXPECT_EQ(values["Age"]["int"], 25);
    EXPECT_EQ(values["WorldNumber"]["int"], 1);
    EXPECT_EQ(values["LevelNumber"]["int"], 1);
    fs::remove_all(dir);
}

}  // namespace

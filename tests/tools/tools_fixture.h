// A data folder for the authoring tools' tests: the shipped prefabs, sprites, settings and
// level base, with the fixture levels of tests/fixtures/levels/scenes as its scenes.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "tools/tool_common.h"

namespace tools_tests {

namespace fs = std::filesystem;

inline const std::string kSource = HAULYARD_SOURCE_DIR;
inline const std::string kFixtures = kSource + "/tests/fixtures/levels";

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// Builds (once per process; removed at exit) the fixture data folder and returns its path.
inline std::string FixtureData() {
    struct Folder {
        fs::path dir = fs::temp_directory_path() / ("haulyard-tools-data-" + std::to_string(::getpid()));
        Folder() {
            fs::remove_all(dir);
            fs::create_directories(dir / "scenes");
            for (const char* entry : {"prefabs", "sprites", "settings.json"})
                fs::create_symlink(fs::path(kSource) / "data" / entry, dir / entry);
            for (const char* scene : {"level-base.json", "TestCrane.json"})
                fs::copy_file(fs::path(kSource) / "data/scenes" / scene, dir / "scenes" / scene);
            for (const auto& e : fs::directory_iterator(kFixtures + "/scenes"))
                fs::copy_file(e.path(), dir / "scenes" / e.path().filename());
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Folder folder;
    return folder.dir.string();
}

/// Runs a command and returns its stdout; `code` gets the exit code.
inline std::string RunCommand(const std::string& command, int& code) {
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = ::pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hy::Log::SetQuiet(true);
        std::string error;
        ASSERT_TRUE(tools::StartUp(FixtureData(), error)) << error;
    }
};

}  // namespace tools_tests

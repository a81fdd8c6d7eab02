// Fuzz target for the scene and prefab loader. The input is a scene file (fuzz_scene)
// or a prefab file that a small scene instantiates (fuzz_prefab), read against the
// shipped data (includes, prefabs, sprites). A scene that loads is entered and runs a
// few frames, as the game would run it: bad data must be refused with a message or run
// without harm, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/prefs/prefs.h"
#include "tests/soak/game_harness.h"

namespace {

namespace fs = std::filesystem;

fs::path gDataCopy;  // a copy of data/ that prefab inputs are written into

/// Where scratch files go: memory when the system has it (the store syncs each write).
fs::path ScratchRoot() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
    return fs::temp_directory_path();
}

void RunScene(std::unique_ptr<hy::Scene> scene) {
    hy::App app;
    app.EnterScene(std::move(scene));
    for (int i = 0; i < 3; ++i) app.RunFrame(1.0f / 30.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path scratch = ScratchRoot() / ("haulyard-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::string data = HAULYARD_SOURCE_DIR "/data";
#ifdef HAULYARD_FUZZ_PREFAB
    gDataCopy = scratch / "data";
    fs::copy(data, gDataCopy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    data = gDataCopy.string();
#endif
    std::string error;
    if (!hy::harness::InitGame(data, error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        std::abort();
    }
    hy::Prefs::Open((scratch / "prefs.json").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    hy::harness::ResetGlobals();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
#ifdef HAULYARD_FUZZ_PREFAB
    {
        std::ofstream out(gDataCopy / "prefabs" / "FuzzPrefab.json", std::ios::binary | std::ios::trunc);
        out << text;
    }
    const std::string sceneText =
        R"({"objects": [{"name": "Floor", "components": [{"type": "Rigidbody", "bodyType": "static"},
            {"type": "BoxCollider", "size": [40, 1]}]},
           {"prefab": "FuzzPrefab", "name": "fuzzed", "position": [0, 2]}]})";
    auto scene = hy::SceneLoader::LoadFromText(sceneText, "fuzz-prefab-scene", error);
#else
    auto scene = hy::SceneLoader::LoadFromText(text, "fuzz.json", error);
#endif
    if (scene) RunScene(std::move(scene));
    return 0;
}

// Fuzz target for the preferences file reader: the input is the file's contents. The
// store must open it (or keep it aside as .corrupt and start empty), answer reads, and
// after a write hold a file that reads back with the value written and the values it
// kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/prefs.h"
#include "tests/soak/game_harness.h"

namespace {
namespace fs = std::filesystem;
fs::path gDir;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_prefs: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code ec;
    gDir = (fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path()) /
           ("haulyard-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(gDir);
    hy::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const fs::path file = gDir / "prefs.json";
    // Damaged inputs are kept as prefs.json.corrupt, .corrupt.1, ...: clear them all.
    for (const auto& entry : fs::directory_iterator(gDir))
        if (entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0) fs::remove(entry.path());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    hy::Prefs::Open(file.string());
    // Reads of keys the shipped game uses, of every type.
    for (const char* key : {"LevelNumber", "WorldNumber", "BestTimeWorld1Level1", "ConsentAdType", "", "values"}) {
        (void)hy::Prefs::GetInt(key, 7);
        (void)hy::Prefs::GetFloat(key, 0.5f);
        (void)hy::Prefs::GetString(key, "x");
        (void)hy::Prefs::HasKey(key);
    }
    const int32_t level = hy::Prefs::GetInt("LevelNumber", 1);
    const float best = hy::Prefs::GetFloat("BestTimeWorld1Level1", 0.0f);
    const bool hadBest = hy::Prefs::HasKey("BestTimeWorld1Level1");

    // A write makes a valid file with the new value and the old ones.
    hy::Prefs::SetInt("FuzzWrites", static_cast<int32_t>(size));
    std::string problem;
    Check(hy::harness::PrefsFileValid(file.string(), problem), "the file is not valid after a write");
    hy::Prefs::Open(file.string());
    Check(hy::Prefs::GetInt("FuzzWrites", -1) == static_cast<int32_t>(size), "the written value did not read back");
    Check(hy::Prefs::GetInt("LevelNumber", 1) == level, "a value read before the write changed");
    Check(hy::Prefs::HasKey("BestTimeWorld1Level1") == hadBest, "a key came or went with the write");
    if (hadBest) {
        const float again = hy::Prefs::GetFloat("BestTimeWorld1Level1", 0.0f);
        Check(again == best || (again != again && best != best), "a float did not read back exactly");
    }
    return 0;
}

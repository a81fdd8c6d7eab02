// The preferences store: typed keys in a JSON file, saved at every write.
//
// Each write goes to a temporary file that is flushed and renamed over the old one,
// so a crash never leaves a half-written file. A file that does not parse is kept
// aside as "<file>.corrupt" and the store starts empty, with one log line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hy {

class Prefs {
public:
    /// Uses this file from now on (loads it). The default is prefs.json in the user's
    /// data folder ($XDG_DATA_HOME/haulyard/).
    static void Open(const std::string& path);
    static const std::string& Path();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes now (every Set already does; kept for callers that ask).
    static void Save();
};

}  // namespace hy

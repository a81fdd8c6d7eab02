// The preferences store: typed keys in a JSON file, saved at every write.
//
// Each write goes to a temporary file in the same folder ("<file>.tmp") that is
// flushed, synced and renamed over the old file, so a crash never leaves a
// half-written file. A symbolic link at the path is followed: the temporary file sits
// beside the link's target and replaces it there, and the link stays. A file that does
// not parse, or does not have the shape below, is kept aside as "<file>.corrupt" (then
// "<file>.corrupt.1", ...: no backup is ever replaced) and the store starts empty, with
// one log line. A file that is there but cannot be read (no permission, a folder, a
// loop of links) is never replaced: the store starts empty, nothing is written for the
// rest of the run, and one log line says so. A write that cannot be done (read-only
// folder, full disk) is reported once in the log; the values stay in memory and later
// writes try again.
//
// File format (keys sorted; one typed value per key):
//   {"version": 1,
//    "values": {"LevelNumber": {"int": 3},
//               "BestTimeWorld1Level3": {"float": 59.95},
//               "ConsentAdType": {"string": "NonPersonal"}}}
// "int" is a 32-bit signed integer, "float" a number that reads back as exactly the
// 32-bit float written, "string" any UTF-8 text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hy {

class Prefs {
public:
    /// Uses this file from now on and loads it (an empty path: DefaultPath()).
    /// A missing file is an empty store; missing folders are created at the first write.
    static void Open(const std::string& path);
    /// The file in use; opens DefaultPath() if nothing was opened yet.
    static const std::string& Path();
    /// $XDG_DATA_HOME/haulyard/prefs.json, else $HOME/.local/share/haulyard/prefs.json,
    /// else prefs.json in the working folder.
    static std::string DefaultPath();

    /// The stored value, or `defaultValue` when the key is missing or holds another type.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    /// Stores the value (replacing a value of any type) and writes the file at once.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes now (every Set already does; kept for callers that ask). False when the
    /// file could not be written.
    static bool Save();

    /// Writes a file of the game's own (beside the preferences) the way the preferences
    /// are written: whole or not at all. False with `error` when it could not be written.
    static bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace hy

/*
 * Maps data names to paths and turns files into shared, read-only JSON documents. ReadJsonFile
 * compares a file's time and size with the cache and, on a mismatch, reads the text and hands it
 * to ParseJson, which reports syntax and nesting problems as LoadError. The cache lives until the
 * program ends and has no lock, so calls must not overlap between threads.
 */
#include "platform/core/loader_files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/outside_text.h"
#include "platform/core/scene_loader.h"

namespace hy::loader {
namespace fs = std::filesystem;

// Slashes are not in the accepted set and a leading dot is refused, so "..", ".x" and "a/b" fail
// while "1-1.b" passes.
bool IsValidDataName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '_' || ch == '-' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

std::string ScenePath(std::string_view name) {
    return SceneLoader::DataRoot() + "/scenes/" + std::string(name) + ".json";
}

std::string PrefabPath(std::string_view name) {
    return SceneLoader::DataRoot() + "/prefabs/" + std::string(name) + ".json";
}

std::string StemOf(std::string_view sourceName) {
    const size_t slash = sourceName.find_last_of('/');
    if (slash != std::string_view::npos) sourceName.remove_prefix(slash + 1);
    // The length test keeps a bare ".json" whole, so the stem of a non-empty file name is never
    // empty.
    if (sourceName.size() > 5 && sourceName.substr(sourceName.size() - 5) == ".json")
        sourceName.remove_suffix(5);
    return std::string(sourceName);
}

namespace {
// nlohmann's message is "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
// keep "line 3, column 5: ..." and work the position out ourselves if it is missing.
std::string ParseProblem(const nlohmann::json::parse_error& e, std::string_view text) {
    std::string what = e.what();
    const std::string marker = "parse error at ";
    const size_t at = what.find(marker);
    if (at != std::string::npos) return EscapeForMessage(what.substr(at + marker.size()), kMaxProblemBytes);
    const size_t bracket = what.find("] ");
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    size_t line = 1, column = 0;
    const size_t end = std::min<size_t>(e.byte, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           EscapeForMessage(what, kMaxProblemBytes);
}

// The time and size are those seen before the file was read.
struct CachedFile {
    fs::file_time_type time;
    uintmax_t size = 0;
    std::shared_ptr<const Json> json;
};

std::map<std::string, CachedFile, std::less<>>& Cache() {
    static std::map<std::string, CachedFile, std::less<>> cache;
    return cache;
}

// 16u << 20 is 16,777,216 bytes; a file of exactly that size is still accepted.
constexpr uintmax_t kMaxFileBytes = 16u << 20;
}  // namespace

std::shared_ptr<const Json> ParseJson(std::string_view text, const std::string& file) {
    // Checked before parsing: every later walk over the document recurses a level at a time.
    if (size_t at = 0; !JsonNestingWithin(text, kMaxJsonDepth, at))
        throw LoadError(file + ": " + TextPosition(text, at) + ": lists and objects nest more than " +
                        std::to_string(kMaxJsonDepth) + " levels deep");
    // parse_error derives from nlohmann's exception, so its handler must come first or the
    // position would be lost.
    try {
        return std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file + ": " + ParseProblem(e, text));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is out_of_range, not a parse error.
        std::string what = e.what();
        const size_t bracket = what.find("] ");
        if (bracket != std::string::npos) what = what.substr(bracket + 2);
        throw LoadError(file + ": " + EscapeForMessage(what, kMaxProblemBytes));
    }
}

std::shared_ptr<const Json> ReadJsonFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A failed status query is treated like a missing file.
    if (ec || !fs::exists(status)) return nullptr;
    if (!fs::is_regular_file(status)) throw LoadError(path + ": not a regular file");
    const uintmax_t size = fs::file_size(path, ec);
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) throw LoadError(path + ": cannot read the file (" + ec.message() + ")");
    if (size > kMaxFileBytes) throw LoadError(path + ": the file is too large");

    auto& cache = Cache();
    // The stamps are compared for equality, not for being newer, so putting back an older copy
    // also causes a fresh parse.
    if (auto it = cache.find(path); it != cache.end() && it->second.time == time && it->second.size == size)
        return it->second.json;

    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot open the file");
    std::ostringstream text;
    // An empty file sets failbit on the output stream only, so it passes the check below and
    // reaches ParseJson as empty text.
    text << in.rdbuf();
    if (in.bad()) throw LoadError(path + ": cannot read the file");
    std::shared_ptr<const Json> json = ParseJson(text.str(), path);
    // Reached only after a successful parse, so a broken file is tried again on the next call.
    // Replacing an entry drops just the cache's reference; holders of the old document keep it
    // alive.
    cache[path] = CachedFile{time, size, json};
    return json;
}

}  // namespace hy::loader

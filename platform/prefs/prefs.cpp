#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/outside_text.h"

namespace hy {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Store {
    bool open = false;
    std::string path;        // as given, for messages
    std::string targetPath;  // the file written: `path` with its symbolic links followed
    std::map<std::string, Value, std::less<>> values;
    // One log line per failure spell, not one per write.
    bool writeFailureReported = false;
    // The file is there but could not be used (unreadable, a folder, not set aside):
    // nothing is written this run, so it is never replaced.
    bool savingOff = false;
};

constexpr size_t kMaxFileBytes = 16u << 20;
constexpr int kMaxLinkHops = 32;
constexpr int kMaxBackups = 1000;

Store& S() {
    static Store store;
    return store;
}

std::string ErrnoText() { return std::strerror(errno); }

/// A file path for a message: escaped, and cut only when absurdly long.
std::string PathText(const std::string& path) { return EscapeForMessage(path, 1024); }

/// A number that reads back (through a double, as every JSON reader does) as exactly
/// `f`: the shortest decimal when that survives the double rounding, else the float's
/// exact double value.
double FloatForJson(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
    *r.ptr = '\0';
    const double shortest = std::strtod(buf, nullptr);
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

bool ParseValue(const nlohmann::json& v, Value& out) {
    if (!v.is_object() || v.size() != 1) return false;
    // Bind to the object's own iterator: items() is a temporary proxy.
    const auto first = v.begin();
    const std::string& type = first.key();
    const nlohmann::json& x = first.value();
    if (type == "int") {
        if (!x.is_number_integer()) return false;
        if (x.is_number_unsigned() && x.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
            return false;
        const int64_t i = x.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    if (type == "float") {
        if (!x.is_number()) return false;
        const double d = x.get<double>();
        // Anything below FLT_MAX plus half its ulp rounds to a finite float.
        const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (!std::isfinite(d) || std::fabs(d) >= limit) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (type == "string") {
        if (!x.is_string()) return false;
        out = x.get<std::string>();
        return true;
    }
    return false;
}

/// Reads the whole file; false with `why` when it is not a prefs file.
bool ParseFile(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    if (size_t at = 0; !JsonNestingWithin(text, kMaxJsonDepth, at)) {
        why = "nests more than " + std::to_string(kMaxJsonDepth) + " levels deep at " + TextPosition(text, at);
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("values")) {
        why = "expected an object with \"version\" and \"values\"";
        return false;
    }
    if (doc["version"] != 1) {
        why = "unknown version " + JsonBrief(doc["version"]);
        return false;
    }
    if (!doc["values"].is_object()) {
        why = "\"values\" is not an object";
        return false;
    }
    for (const auto& [key, v] : doc["values"].items()) {
        Value value;
        if (!ParseValue(v, value)) {
            why = "value of " + QuoteForMessage(key) + " is not {\"int\"|\"float\"|\"string\": ...}";
            return false;
        }
        out.emplace(key, std::move(value));
    }
    return true;
}

/// One value a line, keys sorted, so the file reads well and diffs cleanly.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
    // Invalid UTF-8 in a string is replaced rather than failing the whole write.
    auto dump = [](const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    std::string text = "{\"version\": 1, \"values\": {";
    const char* separator = "\n  ";
    for (const auto& [key, v] : values) {
        nlohmann::json typed;
        if (auto* i = std::get_if<int32_t>(&v)) typed = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) typed = {{"float", FloatForJson(*f)}};
        else typed = {{"string", std::get<std::string>(v)}};
        text += separator;
        text += dump(key);
        text += ": ";
        text += dump(typed);
        separator = ",\n  ";
    }
    text += values.empty() ? "}}\n" : "\n}}\n";
    return text;
}

/// mkdir -p for the folder that holds `path`.
bool MakeParentFolders(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    const std::string dir = path.substr(0, slash);
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (!MakeParentFolders(dir)) return false;
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

/// The atomic write: temp file beside `path`, fsync, rename, fsync of the folder.
/// `path` is the real file (links already followed), so the rename replaces the file
/// itself, never a link to it.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    if (!MakeParentFolders(path)) {
        error = "cannot create the folder " + PathText(FolderOf(path)) + ": " + ErrnoText();
        return false;
    }
    const std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());  // a leftover of a killed run; never write through whatever sits there
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + PathText(tmp) + ": " + ErrnoText();
        return false;
    }
    // The new file keeps the old one's permissions (a player may have made it private).
    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + PathText(tmp) + ": " + ErrnoText();
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot sync " + PathText(tmp) + ": " + ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + PathText(path) + ": " + ErrnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the rename itself durable; a failure here leaves a complete file either way.
    const int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

/// `path` with every symbolic link at its end followed (the links people make to keep
/// their settings in a synced folder); the target need not exist yet. False with
/// `error` for a loop of links or a link that cannot be read.
bool FollowLinks(const std::string& path, std::string& out, std::string& error) {
    std::string p = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = p;
            return true;
        }
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) {
            error = "the link " + PathText(p) + " cannot be read (" + (n < 0 ? ErrnoText() : "it changed") + ")";
            return false;
        }
        target.resize(static_cast<size_t>(n));
        p = target[0] == '/' ? target : FolderOf(p) + "/" + target;
    }
    error = "the links at " + PathText(path) + " go round in a loop";
    return false;
}

/// Moves a damaged file to the first free name of <file>.corrupt, <file>.corrupt.1, ...;
/// an older backup is never replaced. The chosen name in `aside`.
bool MoveAside(const std::string& path, std::string& aside) {
    for (int n = 0; n < kMaxBackups; ++n) {
        aside = path + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        // A file system without RENAME_NOREPLACE: look first, then rename.
        struct stat st;
        if (::lstat(aside.c_str(), &st) == 0) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

/// Reads the whole regular file at `path`; false with errno set.
bool ReadWhole(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    text.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) break;
    }
    ::close(fd);
    return true;
}

/// Turns saving off for this run, with the one message that says why.
void KeepOffTheFile(Store& s, const std::string& problem) {
    s.savingOff = true;
    Log::Warn("preferences file " + PathText(s.path) + " " + problem +
              "; playing on without saving progress, so the file is left as it is");
}

void Load(Store& s) {
    s.values.clear();
    s.savingOff = false;
    std::string error;
    if (!FollowLinks(s.path, s.targetPath, error)) {
        s.targetPath = s.path;
        KeepOffTheFile(s, "cannot be used: " + error);
        return;
    }
    struct stat st;
    if (::stat(s.targetPath.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // no file yet: an empty store
        KeepOffTheFile(s, "cannot be read (" + ErrnoText() + ")");
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        KeepOffTheFile(s, "is a folder, not a file");
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        KeepOffTheFile(s, "is not a regular file");
        return;
    }
    std::string text;
    if (!ReadWhole(s.targetPath, text)) {
        KeepOffTheFile(s, "cannot be read (" + ErrnoText() + ")");
        return;
    }
    std::map<std::string, Value, std::less<>> values;
    std::string why;
    if (text.size() > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    } else if (ParseFile(text, values, why)) {
        s.values = std::move(values);
        return;
    }
    std::string aside;
    if (MoveAside(s.targetPath, aside)) {
        Log::Warn("preferences file " + PathText(s.path) + " is damaged (" + why + "); kept it as " +
                  PathText(aside) + " and started from defaults");
    } else {
        KeepOffTheFile(s, "is damaged (" + why + ") and cannot be moved aside (" + ErrnoText() + ")");
    }
}

Store& Opened() {
    Store& s = S();
    if (!s.open) Prefs::Open("");
    return s;
}

template <class T>
const T* Find(std::string_view key) {
    Store& s = Opened();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value v) {
    Store& s = Opened();
    auto it = s.values.find(key);
    if (it == s.values.end()) s.values.emplace(std::string(key), std::move(v));
    else it->second = std::move(v);
    Prefs::Save();
}

}  // namespace

std::string Prefs::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/haulyard/prefs.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/haulyard/prefs.json";
    return "prefs.json";
}

void Prefs::Open(const std::string& path) {
    Store& s = S();
    s.open = true;
    s.path = path.empty() ? DefaultPath() : path;
    s.writeFailureReported = false;
    Load(s);
}

const std::string& Prefs::Path() { return Opened().path; }

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void Prefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void Prefs::SetString(std::string_view key, const std::string& value) { Put(key, value); }

bool Prefs::HasKey(std::string_view key) {
    Store& s = Opened();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = Opened();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    Save();
}

void Prefs::DeleteAll() {
    Opened().values.clear();
    Save();
}

bool Prefs::WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    return WriteAtomically(path, text, error);
}

bool Prefs::Save() {
    Store& s = Opened();
    if (s.savingOff) return false;  // said once when the file was opened
    std::string error;
    if (WriteAtomically(s.targetPath, Serialize(s.values), error)) {
        s.writeFailureReported = false;
        return true;
    }
    if (!s.writeFailureReported) {
        s.writeFailureReported = true;
        Log::Warn("cannot save preferences (" + error + "); changes are kept until the game ends");
    }
    return false;
}

}  // namespace hy

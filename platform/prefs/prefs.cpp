#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace hy {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Store {
    bool open = false;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
    // One log line per failure spell, not one per write.
    bool writeFailureReported = false;
};

Store& S() {
    static Store store;
    return store;
}

std::string ErrnoText() { return std::strerror(errno); }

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
        why = "unknown version " + doc["version"].dump();
        return false;
    }
    if (!doc["values"].is_object()) {
        why = "\"values\" is not an object";
        return false;
    }
    for (const auto& [key, v] : doc["values"].items()) {
        Value value;
        if (!ParseValue(v, value)) {
            why = "value of '" + key + "' is not {\"int\"|\"float\"|\"string\": ...}";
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

/// The atomic write: temp file, fsync, rename, fsync of the folder.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    if (!MakeParentFolders(path)) {
        error = "cannot create the folder " + FolderOf(path) + ": " + ErrnoText();
        return false;
    }
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + ErrnoText();
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + tmp + ": " + ErrnoText();
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot sync " + tmp + ": " + ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + ErrnoText();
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

void Load(Store& s) {
    s.values.clear();
    std::ifstream in(s.path, std::ios::binary);
    if (!in) return;  // no file yet: an empty store
    std::ostringstream buf;
    buf << in.rdbuf();
    std::map<std::string, Value, std::less<>> values;
    std::string why;
    if (ParseFile(buf.str(), values, why)) {
        s.values = std::move(values);
        return;
    }
    const std::string aside = s.path + ".corrupt";
    if (std::rename(s.path.c_str(), aside.c_str()) == 0) {
        Log::Warn("preferences file " + s.path + " is damaged (" + why + "); kept it as " + aside +
                  " and started from defaults");
    } else {
        Log::Warn("preferences file " + s.path + " is damaged (" + why + ") and cannot be moved aside (" +
                  ErrnoText() + "); started from defaults");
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

bool Prefs::Save() {
    Store& s = Opened();
    std::string error;
    if (WriteAtomically(s.path, Serialize(s.values), error)) {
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

/*
 * Turns a JSON settings file into one process-wide Data that the getters read. Load passes the
 * file's bytes to LoadFromText, which checks nesting depth, parses the text and has Parse check
 * and fill a local Data. That local replaces the shared one as the last step, so a failure at an
 * earlier stage leaves the shared values untouched. Before the first successful load the getters
 * see the defaults: the single layer "Default", no pairs and no strings. A string reference from
 * GetString must not be kept across a later load, which replaces the map it points into.
 */
#include "platform/app/settings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/outside_text.h"
#include "platform/physics/physics.h"

namespace hy {
namespace {

// The physics layer's own limit (Box2D has 16 category bits).
constexpr size_t kMaxLayers = Layers::kMaxLayers;
// In bytes and inclusive: a URL of 2048 bytes passes, one of 2049 is refused.
constexpr size_t kMaxUrlLength = 2048;
const char* const kRequired[] = {"packageId", "storeUrl", "privacyPolicyUrl", "privacyPolicyUrl2"};

struct Data {
    std::vector<std::string> layers{"Default"};
    std::vector<std::pair<int, int>> noCollision;
    // std::less<> lets find take a string_view directly, without building a std::string for the
    // lookup.
    std::map<std::string, std::string, std::less<>> strings;
};

// Built on first use, so it is ready whatever the order in which static objects start up.
Data& Current() {
    static Data data;
    return data;
}

// The size test must come first: for a shorter s the subtraction would wrap round and substr would
// throw.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

/// An address the desktop may be asked to open: a known scheme and nothing that could
/// break out of a command line or a URL.
bool IsSafeUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    std::string_view rest;
    if (url.rfind("https://", 0) == 0) rest = url.substr(8);
    else if (url.rfind("market://", 0) == 0) rest = url.substr(9);
    else return false;
    if (rest.empty() || rest[0] == '/') return false;
    // The cast makes bytes from 0x80 up compare as 128 to 255, so non-ASCII text fails the upper
    // bound just as spaces and control characters fail the lower one.
    return std::all_of(url.begin(), url.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`' && c != '<' && c != '>';
    });
}

bool IsPackageId(std::string_view id) {
    // The empty test guards front() and back(), which are undefined on an empty view.
    if (id.empty() || id.front() == '.' || id.back() == '.') return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

// Writes into out as it goes and stops at the first problem, so out may be half filled on failure
// and the caller must discard it. The text in why gives the place inside the document; the caller
// puts the source name before it.
bool Parse(const nlohmann::json& doc, Data& out, std::string& why) {
    if (!doc.is_object()) {
        why = "expected an object";
        return false;
    }
    if (!doc.contains("layers")) {
        why = "missing \"layers\"";
        return false;
    }
    const auto& layers = doc["layers"];
    if (!layers.is_array() || layers.empty() || layers.size() > kMaxLayers) {
        why = "layers: expected a list of 1 to " + std::to_string(kMaxLayers) + " layer names";
        return false;
    }
    // Drops the built-in "Default"; otherwise the file's own "Default" would be reported as a
    // duplicate.
    out.layers.clear();
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string at = "layers[" + std::to_string(i) + "]: ";
        // The type test comes first because get<std::string>() throws on other types, and the
        // caller's try block covers only the parsing.
        if (!layers[i].is_string() || layers[i].get<std::string>().empty()) {
            why = at + "expected a layer name";
            return false;
        }
        const std::string name = layers[i].get<std::string>();
        // Names must be unique because pairs find a layer by its first match; a second layer of
        // the same name could not be reached.
        if (std::find(out.layers.begin(), out.layers.end(), name) != out.layers.end()) {
            why = at + "layer " + QuoteForMessage(name) + " is listed twice";
            return false;
        }
        out.layers.push_back(name);
    }
    if (out.layers[0] != "Default") {
        why = "layers[0]: the first layer must be \"Default\"";
        return false;
    }
    // Handled after the layers, since names become indexes into that list. With layers Default,
    // Ground, Item, UI the pair ["Item", "UI"] is stored as (2, 3).
    if (doc.contains("noCollision")) {
        const auto& pairs = doc["noCollision"];
        if (!pairs.is_array()) {
            why = "noCollision: expected a list of layer pairs";
            return false;
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string at = "noCollision[" + std::to_string(i) + "]";
            if (!pairs[i].is_array() || pairs[i].size() != 2) {
                why = at + ": expected a pair of layer names, e.g. [\"Item\", \"UI\"]";
                return false;
            }
            int index[2];
            for (int k = 0; k < 2; ++k) {
                const auto& n = pairs[i][k];
                // An entry that is not a string takes the same path as an unknown name, so both
                // give one error with the exact position.
                auto it = n.is_string() ? std::find(out.layers.begin(), out.layers.end(), n.get<std::string>())
                                        : out.layers.end();
                if (it == out.layers.end()) {
                    why = at + "[" + std::to_string(k) + "]: unknown layer " + JsonBrief(n);
                    return false;
                }
                index[k] = static_cast<int>(it - out.layers.begin());
            }
            out.noCollision.emplace_back(index[0], index[1]);
        }
    }
    // Unknown keys are kept too, provided they hold strings, so a new setting can be read through
    // GetString without a change here.
    for (const auto& [key, value] : doc.items()) {
        if (key == "layers" || key == "noCollision") continue;
        if (!value.is_string()) {
            why = EscapeForMessage(key) + ": expected a string";
            return false;
        }
        const std::string s = value.get<std::string>();
        if (EndsWith(key, "Url") && !IsSafeUrl(s)) {
            why = EscapeForMessage(key) + ": not an https:// or market:// address: " + JsonBrief(value);
            return false;
        }
        if (key == "packageId" && !IsPackageId(s)) {
            why = key + ": not a package identifier (letters, digits, '_' and '.'): " + JsonBrief(value);
            return false;
        }
        out.strings.emplace(key, s);
    }
    // Runs after the loop above, when strings holds the accepted keys, so a required key is
    // missing exactly when it has no entry.
    for (const char* key : kRequired) {
        if (!out.strings.count(key)) {
            why = std::string("missing \"") + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

bool Settings::LoadFromText(std::string_view text, const std::string& sourceName, std::string& error) {
    // Scans the raw text before a document is built from it; at receives the offset used to
    // describe the place in the error.
    if (size_t at = 0; !JsonNestingWithin(text, kMaxJsonDepth, at)) {
        error = sourceName + ": " + TextPosition(text, at) + ": lists and objects nest more than " +
                std::to_string(kMaxJsonDepth) + " levels deep";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's message carries the line and column; a number beyond a double's
        // range ("1e400") comes as out_of_range rather than a parse error.
        std::string what = e.what();
        const size_t cut = what.find("] ");
        error = sourceName + ": not valid JSON: " +
                EscapeForMessage(cut == std::string::npos ? what : what.substr(cut + 2), kMaxProblemBytes);
        return false;
    }
    // A fresh Data, so keys from an earlier load that this text lacks do not linger.
    Data data;
    std::string why;
    if (!Parse(doc, data, why)) {
        error = sourceName + ": " + why;
        return false;
    }
    Current() = std::move(data);
    return true;
}

bool Settings::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the settings file";
        return false;
    }
    std::ostringstream buf;
    // An empty file gives empty text, which is not valid JSON, so LoadFromText refuses it.
    buf << in.rdbuf();
    return LoadFromText(buf.str(), path, error);
}

const std::string& Settings::GetString(std::string_view key) {
    // Static, so the reference returned for a missing key stays valid. A key stored as "" looks
    // the same to the caller; Has tells them apart.
    static const std::string kEmpty;
    auto it = Current().strings.find(key);
    return it == Current().strings.end() ? kEmpty : it->second;
}

bool Settings::Has(std::string_view key) { return Current().strings.find(key) != Current().strings.end(); }

const std::vector<std::string>& Settings::LayerNames() { return Current().layers; }

const std::vector<std::pair<int, int>>& Settings::NonCollidingPairs() { return Current().noCollision; }

}  // namespace hy

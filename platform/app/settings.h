// Application settings from data/settings.json: physics layers, the collision matrix,
// and named strings (the package identifier and the URLs the game opens).
//
//   {"layers": ["Default", "Ground", ...],          index order, at most 16, first "Default"
//    "noCollision": [["Item", "UI"], ...],          pairs of layers that do not collide
//    "packageId": "com.haulyard.game",
//    "storeUrl": "market://details?id=com.haulyard.game",
//    "privacyPolicyUrl": "https://...", "privacyPolicyUrl2": "https://..."}
//
// Every other key holds a string (e.g. "adUnitIdBanner"). A key ending in "Url" must
// be an https:// or market:// address without spaces, quotes or control characters.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hy {

class Settings {
public:
    /// Reads and checks the file; on success the settings are replaced. On failure the
    /// old settings stay and `error` names the file and the problem
    /// ("data/settings.json: noCollision[2][1]: unknown layer 'Itme'").
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(std::string_view text, const std::string& sourceName, std::string& error);

    /// A string setting ("" when the key is missing).
    static const std::string& GetString(std::string_view key);
    static bool Has(std::string_view key);

    static const std::vector<std::string>& LayerNames();
    /// Layer index pairs that do not collide (the runner gives them to hy::Layers).
    static const std::vector<std::pair<int, int>>& NonCollidingPairs();
};

}  // namespace hy

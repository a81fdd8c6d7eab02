// Opening the game's own web and store pages, named by keys of data/settings.json.
#pragma once
#include <string>
#include <string_view>

namespace game {

/// Whether `url` is fit to hand to the desktop: "https://", "http://" or "market://",
/// something after the scheme, at most 2048 bytes, no spaces, quotes or control bytes.
bool IsOpenableUrl(std::string_view url);

/// The URL stored under `settingKey` ("" when missing).
std::string SettingUrl(std::string_view settingKey);

/// Opens `url` when IsOpenableUrl; otherwise logs once why not. Returns whether the
/// desktop took it.
bool OpenGameUrl(const std::string& url);

}  // namespace game

/*
 * Reads page addresses from the settings and passes them to the desktop only after a check of
 * scheme, length and characters. OpenGameUrl applies that check itself, so callers can give it a
 * SettingUrl result directly.
 */
#include "game/consent/settings_url.h"

#include <array>

#include "platform/app/app.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"

namespace game {

bool IsOpenableUrl(std::string_view url) {
    constexpr std::array<std::string_view, 3> kSchemes = {"https://", "http://", "market://"};
    if (url.size() > 2048) return false;
    bool schemeOk = false;
    for (std::string_view s : kSchemes)
        if (url.size() > s.size() && url.substr(0, s.size()) == s) schemeOk = true;
    if (!schemeOk) return false;
    // Unsigned, because a negative char from a UTF-8 byte would count as a control byte.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

std::string SettingUrl(std::string_view settingKey) { return hy::Settings::GetString(settingKey); }

bool OpenGameUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        hy::Log::Warn("data/settings.json: not opening '" + url.substr(0, 80) +
                      "': not an http(s) or market address");
        return false;
    }
    if (!hy::App::Exists()) return false;
    return hy::Application::OpenURL(url);
}

}  // namespace game

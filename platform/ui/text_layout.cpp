/*
 * Turns a string, a pixel size and a weight into measured lines. LayOut splits text at newlines
 * and wraps it by asking Measure for widths, and both take their metrics from Font. When Font
 * returns null they fall back to fixed ratios of the pixel size, so callers get a layout either
 * way. Opened fonts, widths and finished layouts are kept in function-local statics without a
 * lock, so calls must not overlap across threads.
 */
#include "platform/ui/text_layout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/log.h"

namespace hy::text {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Fonts {
    bool initTried = false;
    bool ok = false;
    bool reported = false;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    ~Fonts() {
        // Fonts close before TTF_Quit; both at exit only.
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        if (ok) TTF_Quit();
    }
};

Fonts& State() {
    static Fonts fonts;
    return fonts;
}

// One flag covers every cause, so only the first font problem of a run reaches the log.
void ReportOnce(const std::string& why) {
    Fonts& f = State();
    if (f.reported) return;
    f.reported = true;
    Log::Warn("fonts: " + why + "; text is laid out with approximate metrics");
}

struct Key {
    std::string text;
    int px;
    bool bold;
    int width;  // quarter pixels
    bool wrap;
    // The numbers are compared first and the text last, so long strings are compared only when
    // everything else matches.
    bool operator<(const Key& o) const {
        return std::tie(px, bold, width, wrap, text) < std::tie(o.px, o.bold, o.width, o.wrap, o.text);
    }
};

std::map<Key, Layout>& Cache() {
    static std::map<Key, Layout> cache;
    return cache;
}

}  // namespace

_TTF_Font* Font(int px, bool bold) {
    Fonts& f = State();
    // Start-up is tried once; after a failure every later call returns null without trying again.
    if (!f.initTried) {
        f.initTried = true;
        f.ok = TTF_WasInit() || TTF_Init() == 0;
        if (!f.ok) ReportOnce(std::string("SDL_ttf does not start (") + TTF_GetError() + ")");
    }
    if (!f.ok) return nullptr;
    px = std::clamp(px, 4, 400);
    auto key = std::make_pair(px, bold);
    auto it = f.open.find(key);
    if (it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, px);
    if (!font) ReportOnce(std::string("cannot open ") + (bold ? kBold : kRegular) + " (" + TTF_GetError() + ")");
    // A null font is stored as well, so a file that failed to open is not tried again at that size
    // and weight.
    f.open.emplace(key, font);
    return font;
}

float Measure(std::string_view s, int px, bool bold) {
    if (s.empty()) return 0.0f;
    // Every frame measures its lines again; the answers are kept.
    static std::map<std::tuple<std::string, int, bool>, float, std::less<>> widths;
    auto key = std::make_tuple(std::string(s), px, bold);
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    // The estimate counts characters, not bytes: 10 characters at 20 px give 116 pixels, or 126 in
    // bold. It stands when there is no font or SDL_ttf cannot measure the string.
    float width = static_cast<float>(CountCharacters(s)) * static_cast<float>(px) * (bold ? 0.63f : 0.58f);
    if (TTF_Font* font = Font(px, bold)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, std::get<0>(key).c_str(), &w, &h) == 0) width = static_cast<float>(w);
    }
    // Emptying the whole map bounds its memory; dropped widths are simply measured again.
    if (widths.size() > 8192) widths.clear();
    widths.emplace(std::move(key), width);
    return width;
}

Layout LayOut(std::string_view textIn, int px, bool bold, float maxWidth, bool wrap) {
    px = std::clamp(px, 4, 400);
    // Without wrapping the width does not affect the result, so it is stored as 0 and all widths
    // share one entry. With wrapping, 100.25 becomes 401.
    Key key{std::string(textIn), px, bold, wrap ? static_cast<int>(std::lround(maxWidth * 4.0f)) : 0, wrap};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    Layout layout;
    if (TTF_Font* font = Font(px, bold)) {
        layout.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
        layout.ascent = static_cast<float>(TTF_FontAscent(font));
    } else {
        layout.lineHeight = std::round(static_cast<float>(px) * 1.164f);
        layout.ascent = std::round(static_cast<float>(px) * 0.928f);
    }
    const std::string text = key.text;
    size_t start = 0;
    // The `<=` gives text ending in a newline an empty last line: "a\n" makes two lines.
    while (!text.empty() && start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (!wrap || Measure(paragraph, px, bold) <= maxWidth) {
            layout.lines.push_back({paragraph, Measure(paragraph, px, bold)});
        } else {
            // Greedy word wrap: words are separated by spaces; a line keeps at least one word.
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t wordEnd = paragraph.find(' ', i);
                if (wordEnd == std::string::npos) wordEnd = paragraph.size();
                const std::string word = paragraph.substr(i, wordEnd - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // The empty-line test lets an overlong word through, so each pass makes progress.
                // With a limit of 100, a line of 80 that would grow to 120 is closed and the word
                // starts the next one.
                if (!line.empty() && Measure(candidate, px, bold) > maxWidth) {
                    layout.lines.push_back({line, Measure(line, px, bold)});
                    line = word;
                } else {
                    line = candidate;
                }
                i = wordEnd + 1;
            }
            layout.lines.push_back({line, Measure(line, px, bold)});
        }
        start = end + 1;
    }
    if (cache.size() > 2048) cache.clear();
    cache.emplace(std::move(key), layout);
    return layout;
}

size_t CountCharacters(std::string_view s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

size_t LastCharacterBytes(std::string_view s) {
    if (s.empty()) return 0;
    // Steps back over continuation bytes to the lead byte: for 61 C3 A9 it stops at C3 and returns
    // 2. The `i > 0` check ends the walk in malformed text.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return s.size() - i;
}

}  // namespace hy::text

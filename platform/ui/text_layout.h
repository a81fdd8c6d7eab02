// Text layout in DejaVu Sans: fonts, measuring and word wrapping. Fonts load through
// SDL_ttf, which needs no display, so headless runs lay text out exactly as a window does.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace hy::text {

struct Line {
    std::string text;
    float width = 0.0f;  // pixels at the layout's size
};

struct Layout {
    std::vector<Line> lines;
    float lineHeight = 0.0f;  // pixels from one baseline to the next
    float ascent = 0.0f;
};

/// Lays out `text` at a font size of `px` pixels: lines break at "\n" and, when `wrap`,
/// between words so that no line is wider than `maxWidth` (a word longer than a line
/// gets a line of its own). Empty text has no lines.
Layout LayOut(std::string_view text, int px, bool bold, float maxWidth, bool wrap);

/// Width of one line of text in pixels.
float Measure(std::string_view text, int px, bool bold);

/// The font at `px` pixels (clamped to 4..400), or nullptr when the font files cannot
/// be loaded (layout then uses approximate metrics; said once in the log).
_TTF_Font* Font(int px, bool bold);

/// Number of Unicode characters in a UTF-8 string, and the byte length of its last one.
size_t CountCharacters(std::string_view utf8);
size_t LastCharacterBytes(std::string_view utf8);

}  // namespace hy::text

/*
 * Prepares outside text for one-line messages and measures how deep JSON text nests without
 * parsing it. Escaping walks the input from left to right, passing printable ASCII and well-formed
 * UTF-8 through and writing other bytes in hex; quoting and the JSON descriptions build on it. The
 * nesting check and the position helper are plain scans that share byte offsets, so the offset of
 * a bracket that went too deep can be turned into a line and column. No call leaves state behind
 * for the next.
 */
#include "platform/core/outside_text.h"

namespace hy {
namespace {

/// Length of the valid UTF-8 sequence at `s[i]` that is safe to print (a code point
/// from U+00A0 up), else 0.
size_t PrintableUtf8(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t len = 0;
    uint32_t cp = 0;
    // C0 and C1 could only start overlong forms and F5 up would pass U+10FFFF, so they get 0, as
    // does a stray continuation byte.
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        len = 2;
        cp = b0 & 0x1f;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        len = 3;
        cp = b0 & 0x0f;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    // Indexed by len: the smallest code point that needs that many bytes. E0 80 AF decodes to
    // 0x2F, which is below 0x800, so it is refused.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;  // overlong, surrogate
    if (cp < 0xa0) return 0;  // C1 controls: some terminals act on them
    return len;
}

}  // namespace

std::string EscapeForMessage(std::string_view text, size_t maxBytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    // maxBytes counts input bytes, not output: an escaped byte takes four characters, so the
    // result can be longer than the limit.
    while (i < text.size() && i < maxBytes) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch < 0x7f) {
            out += static_cast<char>(ch);
            ++i;
            continue;
        }
        if (const size_t len = ch >= 0x80 ? PrintableUtf8(text, i) : 0; len > 0) {
            if (i + len > maxBytes) break;  // never cut a character in two
            out.append(text.substr(i, len));
            i += len;
            continue;
        }
        // One byte is escaped at a time, so decoding is tried afresh at the next one. A newline,
        // 0x0A, gives \x0A.
        out += "\\x";
        out += hex[ch >> 4];
        out += hex[ch & 15];
        ++i;
    }
    if (i < text.size()) out += "...";
    return out;
}

std::string QuoteForMessage(std::string_view text, size_t maxBytes) {
    return "'" + EscapeForMessage(text, maxBytes) + "'";
}

bool JsonNestingWithin(std::string_view text, int maxDepth, size_t& offset) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string.
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
            continue;
        }
        switch (ch) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With maxDepth 2, the text [[[ fails at offset 2.
                if (++depth > maxDepth) {
                    offset = i;
                    return false;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take depth below zero, or it would allow extra
                // nesting later.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

std::string TextPosition(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonBrief(const nlohmann::json& value) {
    // Not dumped, because dump() throws on a string that is not valid UTF-8.
    if (value.is_string()) return "\"" + EscapeForMessage(value.get_ref<const std::string&>()) + "\"";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    if (value.is_discarded()) return "nothing";
    return value.dump();  // a number, true, false or null: short
}

}  // namespace hy

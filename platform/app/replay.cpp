/*
 * Converts recorded input between a Replay in memory and its line-based text, and answers
 * per-frame lookups during playback. Reading goes from ReadFile through Parse, which handles the
 * header and settings and hands the other lines to ParseEventLine; writing goes from WriteFile
 * through ToText. Both directions share the kKinds table, so an event's word and payload are
 * defined once. Events must stay sorted by frame: the parser refuses a falling frame number,
 * AddFrame relies on its caller, and the binary search in EventsFor depends on it.
 */
#include "platform/app/replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/outside_text.h"
#include "platform/core/scene_loader.h"

namespace hy {
namespace {

constexpr std::string_view kHeader = "haulyard-replay";
constexpr int kVersion = 1;
// The two limits are checked when a file is read, not by AddFrame or ToText. The messages below
// spell out version 1 and 10 seconds as text, so they must change along with kVersion and kMaxDt.
constexpr int64_t kMaxFrame = int64_t(1) << 40;
constexpr float kMaxDt = 10.0f;

enum class Payload { Text, Pointer, None };

struct KindRow {
    InputEvent::Kind kind;
    std::string_view word;
    Payload payload;
};

// A new event kind needs a row here: without one ToText leaves its events out and the parser
// rejects its word.
const KindRow kKinds[] = {
    {InputEvent::Kind::KeyDown, "key-down", Payload::Text},
    {InputEvent::Kind::KeyUp, "key-up", Payload::Text},
    {InputEvent::Kind::Press, "press", Payload::Text},
    {InputEvent::Kind::Release, "release", Payload::Text},
    {InputEvent::Kind::Text, "text", Payload::Text},
    {InputEvent::Kind::PointerDown, "pointer-down", Payload::Pointer},
    {InputEvent::Kind::PointerUp, "pointer-up", Payload::Pointer},
    {InputEvent::Kind::PointerMove, "pointer-move", Payload::Pointer},
    {InputEvent::Kind::Back, "back", Payload::None},
    {InputEvent::Kind::PadButton, "pad-button", Payload::Text},
    {InputEvent::Kind::Quit, "quit", Payload::None},
};

const KindRow* RowFor(InputEvent::Kind kind) {
    for (const KindRow& r : kKinds)
        if (r.kind == kind) return &r;
    return nullptr;
}

const KindRow* RowFor(std::string_view word) {
    for (const KindRow& r : kKinds)
        if (r.word == word) return &r;
    return nullptr;
}

// Makes a name or typed text fit on one line and survive trimming: backslashes are doubled, and
// control characters and a space at either end become \xHH. For example ' a' is written as
// '\x20a', while the inner space of 'a b' stays as it is.
std::string Escape(std::string_view s) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == s.size());
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f || edgeSpace) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes Escape, taking hex digits in either case. A lone backslash or a short '\x4' is an error,
// and out then holds the part before it.
bool Unescape(std::string_view s, std::string& out, std::string& why) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0 && HexDigit(s[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
            i += 3;
        } else {
            why = "bad escape (use \\\\ or \\xHH)";
            return false;
        }
    }
    return true;
}

std::string FloatText(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// Succeeds only if the number fills the whole text, so '12x', ' 12' and '+12' all fail. out may be
// written even on false: '12x' leaves 12 in it.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars also reads 'inf' and 'nan', which isfinite turns away.
bool ParseFloat(std::string_view s, float& out) { return ParseNumber(s, out) && std::isfinite(out); }

/// Splits off the next word (up to a space or tab); `rest` keeps what follows the one
/// separator after it.
std::string_view NextWord(std::string_view& rest) {
    const size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // The npos case needs its own branch: npos + 1 wraps to 0, which would leave rest unchanged
    // and make Words loop forever. Only one separator is dropped, so a second blank stays at the
    // front of rest.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return word;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const size_t start = s.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        s.remove_prefix(start);
        out.push_back(NextWord(s));
    }
    return out;
}

std::string_view TrimLeft(std::string_view s) {
    const size_t start = s.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

std::string_view TrimRight(std::string_view s) {
    const size_t end = s.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

/// One event or dt line; false with `why`.
bool ParseEventLine(std::string_view line, Replay& out, int64_t& lastFrame, std::string& why) {
    std::string_view rest = line;
    const std::string_view frameWord = NextWord(rest);
    int64_t frame = 0;
    if (!ParseNumber(frameWord, frame) || frame < 0 || frame > kMaxFrame) {
        why = "expected a frame number, 'scene', 'seed' or 'clock', got " + QuoteForMessage(frameWord);
        return false;
    }
    // Equal frames are fine, since one frame may have several events and a dt. dt lines count too:
    // after '20 dt 0.03' an event for frame 19 is refused.
    if (frame < lastFrame) {
        why = "frame " + std::to_string(frame) + " is before frame " + std::to_string(lastFrame) +
              " of an earlier line (frames must not go down)";
        return false;
    }
    rest = TrimLeft(rest);
    const std::string_view word = NextWord(rest);
    if (word == "dt") {
        const auto w = Words(rest);
        float dt = 0;
        if (w.size() != 1 || !ParseFloat(w[0], dt) || dt < 0 || dt > kMaxDt) {
            why = "dt expects one number of seconds from 0 to 10";
            return false;
        }
        if (!out.frameDt.emplace(frame, dt).second) {
            why = "a second dt for frame " + std::to_string(frame);
            return false;
        }
        lastFrame = frame;
        return true;
    }
    const KindRow* row = RowFor(word);
    if (!row) {
        why = "unknown event " + QuoteForMessage(word);
        return false;
    }
    ReplayEvent e;
    e.frame = frame;
    e.event.kind = row->kind;
    switch (row->payload) {
        // Trimming comes before unescaping, so a space written as \x20 at either end of a name is
        // kept.
        case Payload::Text:
            // Typed text is taken as written; names lose stray trailing blanks.
            if (!Unescape(row->kind == InputEvent::Kind::Text ? rest : TrimRight(TrimLeft(rest)), e.event.name, why))
                return false;
            // A text event may be empty, matching ToText, which writes just '400 text' for it.
            if (e.event.name.empty() && row->kind != InputEvent::Kind::Text) {
                why = std::string(word) + " needs a name";
                return false;
            }
            break;
        case Payload::Pointer: {
            const auto w = Words(rest);
            if (w.size() != 3 || !ParseNumber(w[0], e.event.pointer) || e.event.pointer < 0 ||
                !ParseFloat(w[1], e.event.position.x) || !ParseFloat(w[2], e.event.position.y)) {
                why = std::string(word) + " expects a finger id and x y, e.g. '" + std::string(word) + " 0 640 360'";
                return false;
            }
            break;
        }
        case Payload::None:
            if (!Words(rest).empty()) {
                why = std::string(word) + " takes nothing after it";
                return false;
            }
            break;
    }
    out.events.push_back(std::move(e));
    lastFrame = frame;
    return true;
}

}  // namespace

// lower_bound finds the first event at or after the frame, so the search is correct only while
// events is sorted. A frame without events adds nothing.
void Replay::EventsFor(int64_t frame, std::vector<InputEvent>& out) const {
    auto lo = std::lower_bound(events.begin(), events.end(), frame,
                               [](const ReplayEvent& e, int64_t f) { return e.frame < f; });
    for (; lo != events.end() && lo->frame == frame; ++lo) out.push_back(lo->event);
}

std::optional<float> Replay::DtFor(int64_t frame) const {
    auto it = frameDt.find(frame);
    if (it == frameDt.end()) return std::nullopt;
    return it->second;
}

// Events go on the end as they come, so a lower frame than before would break the sorting
// EventsFor needs. A dt given twice for a frame keeps the later one, unlike in a file, where it is
// an error.
void Replay::AddFrame(int64_t frame, const std::vector<InputEvent>& frameEvents, std::optional<float> dt) {
    if (dt) frameDt[frame] = *dt;
    for (const InputEvent& e : frameEvents) events.push_back({frame, e});
}

// Merges two frame-ordered sequences, events and dt values, because Parse refuses falling frame
// numbers. With dt for frames 3 and 5 and an event at 4, the lines come out as 3, 4, 5.
std::string Replay::ToText() const {
    std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    text += "scene " + scene + "\n";
    if (seed) text += "seed " + std::to_string(*seed) + "\n";
    if (clock) {
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, *clock);
        text += "clock " + std::string(buf, r.ptr) + "\n";
    }
    auto dt = frameDt.begin();
    // The iterator dt is captured by reference, so each call goes on where the last one stopped
    // and no value is written twice. The <= puts a frame's dt before its events.
    auto writeDtUpTo = [&](int64_t frame) {
        for (; dt != frameDt.end() && dt->first <= frame; ++dt)
            text += std::to_string(dt->first) + " dt " + FloatText(dt->second) + "\n";
    };
    for (const ReplayEvent& e : events) {
        writeDtUpTo(e.frame);
        const KindRow* row = RowFor(e.event.kind);
        if (!row) continue;
        text += std::to_string(e.frame) + " " + std::string(row->word);
        switch (row->payload) {
            case Payload::Text:
                if (!e.event.name.empty()) text += " " + Escape(e.event.name);
                break;
            case Payload::Pointer:
                text += " " + std::to_string(e.event.pointer) + " " + FloatText(e.event.position.x) + " " +
                        FloatText(e.event.position.y);
                break;
            case Payload::None:
                break;
        }
        text += "\n";
    }
    // Writes the dt values of frames after the last event, or all of them if there are no events.
    writeDtUpTo(INT64_MAX);
    return text;
}

// The first line is strict: not even a blank line or a comment may come before the header. Reading
// stops at the first problem, and out may then be partly filled.
bool Replay::Parse(std::string_view text, const std::string& sourceName, Replay& out, std::string& error) {
    out = Replay{};
    int lineNo = 0;
    bool sawHeader = false;
    bool sawScene = false;
    int64_t lastFrame = 0;
    auto fail = [&](const std::string& why) {
        error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (!text.empty() || lineNo == 0) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        // Accepts Windows line endings, whose lines still end in '\r' after the split at '\n'; a
        // text event would otherwise keep it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (!sawHeader) {
            const auto w = Words(line);
            if (w.size() != 2 || w[0] != kHeader) return fail("not a haulyard replay (the first line must be 'haulyard-replay 1')");
            int version = 0;
            if (!ParseNumber(w[1], version) || version != kVersion)
                return fail("unknown replay version " + QuoteForMessage(w[1]) + " (this build reads version 1)");
            sawHeader = true;
            continue;
        }
        line = TrimLeft(line);
        if (line.empty() || line[0] == '#') continue;
        std::string_view rest = line;
        const std::string_view first = NextWord(rest);
        if (first == "scene" || first == "seed" || first == "clock") {
            // Settings may come in any order among themselves, but are refused once an event or dt
            // has been stored.
            if (!out.events.empty() || !out.frameDt.empty()) return fail("'" + std::string(first) + "' must come before the events");
            const auto w = Words(TrimRight(rest));
            if (w.size() != 1) return fail(std::string(first) + " expects one value");
            if (first == "scene") {
                if (sawScene) return fail("a second 'scene' line");
                // Only names that can name a scene: no control characters, no paths.
                if (!SceneLoader::IsValidSceneName(w[0]))
                    return fail(QuoteForMessage(w[0]) + " is not a valid scene name");
                out.scene = std::string(w[0]);
                sawScene = true;
            } else if (first == "clock") {
                double clock = 0;
                if (out.clock) return fail("a second 'clock' line");
                if (!ParseNumber(w[0], clock) || !std::isfinite(clock) || clock < 0)
                    return fail("clock expects a number of seconds, got " + QuoteForMessage(w[0]));
                out.clock = clock;
            } else {
                uint64_t seed = 0;
                if (out.seed) return fail("a second 'seed' line");
                // from_chars takes no minus sign for an unsigned type, so '-1' is refused, not
                // wrapped around.
                if (!ParseNumber(w[0], seed)) return fail("seed expects a whole number, got " + QuoteForMessage(w[0]));
                out.seed = seed;
            }
            continue;
        }
        std::string why;
        if (!ParseEventLine(line, out, lastFrame, why)) return fail(why);
    }
    if (!sawScene) {
        error = sourceName + ": no 'scene' line";
        return false;
    }
    return true;
}

// An empty file is not an open error: it reaches Parse as empty text and fails there.
bool Replay::ReadFile(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = EscapeForMessage(path, kMaxProblemBytes) + ": cannot open the replay";
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return Parse(buf.str(), EscapeForMessage(path, kMaxProblemBytes), out, error);
}

bool Replay::WriteFile(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToText();
    // Flushing before the last check brings out write errors still held back by buffering, such as
    // a full disk.
    if (out) out.flush();
    if (!out) {
        error = EscapeForMessage(path, kMaxProblemBytes) + ": cannot write the recording";
        return false;
    }
    return true;
}

}  // namespace hy

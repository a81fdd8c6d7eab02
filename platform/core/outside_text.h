// Text and JSON that come from outside the program (data files, preferences, replays,
// the command line), made safe to echo and to walk.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hy {

/// The longest piece of outside input a message echoes, in bytes.
constexpr size_t kMaxEchoBytes = 80;
/// The longest problem text taken from a library (a parser's message quotes input).
constexpr size_t kMaxProblemBytes = 240;

/// `text` safe for one terminal line: control characters (C0, DEL, C1) and bytes that
/// are not UTF-8 are written as \xNN, and the text is cut after `maxBytes` with "...".
std::string EscapeForMessage(std::string_view text, size_t maxBytes = kMaxEchoBytes);
/// The same in single quotes: 'text'.
std::string QuoteForMessage(std::string_view text, size_t maxBytes = kMaxEchoBytes);

/// How deep outside JSON may nest. Every walk over a parsed document (copies, dumps,
/// comparisons) recurses once a level, so deeper documents are refused before parsing.
constexpr int kMaxJsonDepth = 200;

/// True when no array or object in the JSON text nests deeper than `maxDepth`. Else
/// false with `offset` at the bracket that went too deep. Strings are skipped, so
/// brackets inside them do not count; the text need not be valid JSON.
bool JsonNestingWithin(std::string_view text, int maxDepth, size_t& offset);
/// "line L, column C" of a byte offset (1-based line, 1-based column).
std::string TextPosition(std::string_view text, size_t offset);
/// A short description of a JSON value for messages: scalars as written (strings
/// escaped and cut), lists and objects by kind, never their whole contents.
std::string JsonBrief(const nlohmann::json& value);

}  // namespace hy

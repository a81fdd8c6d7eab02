/*
 * Turns the program's argument list into a CommandLine and holds the help text. A table ties each
 * option name to the kind of value it takes and, for flags and text, to the member it sets, so the
 * parser looks up a row and acts on its kind. Frame and second counts are parsed and range-checked
 * in the parser itself. Parsing stops at the first bad argument with one message, and nothing here
 * checks that a named file or scene exists.
 */
#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/outside_text.h"

namespace hy {
namespace {

enum class Arg { None, Text, Frames, Seconds };

// A None row must set flag and a Text row must set text, since the parser dereferences them
// without a check. Frames and Seconds rows leave both null because their cases write to fixed
// members.
struct Option {
    std::string_view name;
    Arg arg;
    bool CommandLine::*flag = nullptr;
    std::string CommandLine::*text = nullptr;
};

// One row per option; the parser below never names an option itself.
const Option kOptions[] = {
    {"--headless", Arg::None, &CommandLine::headless},
    {"--touch", Arg::None, &CommandLine::touch},
    {"--fullscreen", Arg::None, &CommandLine::fullscreen},
    {"--overview", Arg::None, &CommandLine::overview},
    {"--help", Arg::None, &CommandLine::help},
    {"--version", Arg::None, &CommandLine::version},
    {"--scene", Arg::Text, nullptr, &CommandLine::scene},
    {"--replay", Arg::Text, nullptr, &CommandLine::replay},
    {"--record", Arg::Text, nullptr, &CommandLine::record},
    {"--screenshot", Arg::Text, nullptr, &CommandLine::screenshot},
    {"--prefs", Arg::Text, nullptr, &CommandLine::prefs},
    {"--trace", Arg::Text, nullptr, &CommandLine::trace},
    {"--data", Arg::Text, nullptr, &CommandLine::data},
    {"--frame-stats", Arg::Text, nullptr, &CommandLine::frameStats},
    {"--frames", Arg::Frames},
    {"--max-seconds", Arg::Seconds},
};

constexpr int kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 1e7;

// Matches the whole name, dashes included, so '--frame' does not find '--frames'. The result
// points into the static table.
const Option* FindOption(std::string_view name) {
    for (const Option& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

/// Quotes a value for a message: control characters escaped, long values cut.
std::string Quoted(std::string_view s) { return QuoteForMessage(s); }

}  // namespace

// Resets out first, then fills it from left to right, so a later option overwrites an earlier one.
// On failure out keeps what was read before the bad argument.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    out = CommandLine{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            error = "unexpected argument " + Quoted(a);
            return false;
        }
        const size_t eq = a.find('=');
        // Only the first '=' splits, so '--data=a=b' gives the value 'a=b'. Without one, eq is
        // npos and the view covers the whole argument.
        const std::string_view name = std::string_view(a).substr(0, eq);
        const Option* o = FindOption(name);
        if (!o) {
            error = "unknown option " + Quoted(name);
            return false;
        }
        if (o->arg == Arg::None) {
            if (eq != std::string::npos) {
                error = std::string(name) + " takes no value";
                return false;
            }
            out.*(o->flag) = true;
            continue;
        }
        std::string value;
        // A following argument that begins with '--' is not taken as the value: '--scene --touch'
        // fails, while '--scene=--touch' sets that text. A single dash is accepted, so '--frames
        // -5' gets as far as the range check.
        if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // The reference a still names the option's own argument after this step, so name stays
            // valid for the messages below.
            value = args[++i];
        } else {
            error = std::string(name) + " needs a value";
            return false;
        }
        if (value.empty()) {
            error = std::string(name) + " needs a value";
            return false;
        }
        switch (o->arg) {
            case Arg::Text:
                out.*(o->text) = value;
                break;
            case Arg::Frames: {
                int n = 0;
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                // The number must fill the whole value: '12x' stops at the x and '1.5' at the dot,
                // so both are refused. One too big for int sets ec.
                if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxFrames) {
                    error = "--frames expects a whole number of frames from 1 to " + std::to_string(kMaxFrames) +
                            ", got " + Quoted(value);
                    return false;
                }
                out.frames = n;
                break;
            }
            case Arg::Seconds: {
                double s = 0;
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
                // from_chars also reads 'inf' and 'nan', and nan would pass both range
                // comparisons, hence isfinite.
                if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(s) || s <= 0 ||
                    s > kMaxSeconds) {
                    error = "--max-seconds expects a number of seconds above 0, got " + Quoted(value);
                    return false;
                }
                out.maxSeconds = s;
                break;
            }
            case Arg::None:
                break;
        }
    }
    return true;
}

// Written by hand, not built from kOptions, so a new option needs a row there and a line here.
std::string Usage() {
    return "usage: haulyard [options]\n"
           "  (no options)           play, from the main menu\n"
           "  --scene NAME           start in this scene (e.g. 1-1)\n"
           "  --headless             no window and no sound; a virtual clock of 1/30 s a frame,\n"
           "                         as fast as the machine runs; prints the result line\n"
           "  --replay FILE          play the input recorded in FILE (its scene unless --scene)\n"
           "  --record FILE          record this run's input into FILE\n"
           "  --screenshot FILE      save a PNG at the end of the run (after --frames, default 60)\n"
           "  --overview             show the whole level, no HUD, its areas marked (with --screenshot)\n"
           "  --frames N             end the run after N frames\n"
           "  --max-seconds S        end with 'timeout' after S seconds of run time\n"
           "                         (headless default 600)\n"
           "  --prefs FILE           preferences file (default $XDG_DATA_HOME/haulyard/prefs.json)\n"
           "  --data DIR             data folder (default ./data, else the one next to the program)\n"
           "  --touch                read the on-screen buttons, as on a touch device\n"
           "  --fullscreen           start in full screen (F11 toggles)\n"
           "  --trace FILE           copy every log line into FILE\n"
           "  --frame-stats FILE     write each frame's number and cost in ms (its work and\n"
           "                         drawing up to the present, not the wait) into FILE\n"
           "  --help                 this text\n"
           "  --version              the program's version\n"
           "result line (last on stdout): 'goal SCENE time T' (exit 0), 'fail SCENE REASON' or\n"
           "'timeout SCENE' (exit 1); bad arguments or data exit 2 with a message.\n";
}

}  // namespace hy

/*
 * Prints each message as one line on stderr and copies it to an optional trace file, both steered
 * by two globals.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/outside_text.h"

namespace hy::Log {
namespace {
bool gQuiet = false;
std::FILE* gTrace = nullptr;

void Write(const char* prefix, const std::string& message, bool always) {
    if (always || !gQuiet) std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
    // Outside the quiet test, so a silenced Info line still reaches the trace; the flush keeps it
    // if the program crashes.
    if (gTrace) {
        std::fprintf(gTrace, "%s%s\n", prefix, message.c_str());
        std::fflush(gTrace);
    }
}
}  // namespace

void Info(const std::string& message) { Write("", message, false); }
void Warn(const std::string& message) { Write("warning: ", message, true); }
void Error(const std::string& message) { Write("error: ", message, true); }
void SetQuiet(bool quiet) { gQuiet = quiet; }
void SetTraceFile(const std::string& path) {
    if (gTrace) std::fclose(gTrace);
    gTrace = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    // gTrace is null here, so this warning goes to stderr only.
    if (!path.empty() && !gTrace) Warn("cannot open trace file " + QuoteForMessage(path));
}

}  // namespace hy::Log

// The developer log: one line per message on stderr (and in the trace file when set).
#pragma once
#include <string>

namespace hy::Log {

/// Writes one developer message. Safe to call at any time, also before the app exists.
void Info(const std::string& message);
/// Writes one warning line, prefixed "warning: ".
void Warn(const std::string& message);
/// Writes one error line, prefixed "error: ".
void Error(const std::string& message);
/// Silences Info (tests and headless runs keep stderr for results); warnings still print.
void SetQuiet(bool quiet);
/// Mirrors every line into this file as well (empty path: off).
void SetTraceFile(const std::string& path);

}  // namespace hy::Log

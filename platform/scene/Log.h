#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// The platform layer's one logger. Lines go to stderr unless a sink is set;
// tests set a sink to read what was logged.
namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
inline void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
inline void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
inline void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

// Replaces the sink and returns the previous one; an empty sink restores stderr.
Sink SetSink(Sink sink);
// Lines below this level are dropped (default: Info).
void SetMinLevel(LogLevel level);

}  // namespace log
}  // namespace platform

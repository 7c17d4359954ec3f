/*
 * Sends log lines to a replaceable sink or to stderr. The mutex, sink and lowest level are
 * function-local statics, made on first use, so other files can log during their static
 * initialisation; Write and both setters share the one lock.
 */
#include "platform/scene/Log.h"

#include <cstdio>
#include <mutex>

namespace platform::log {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    // Network threads log too, so the sink is called under the lock.
    std::lock_guard lock(Mutex());
    if (level < MinLevel()) return;
    if (CurrentSink()) {
        // The mutex is not recursive, so a sink must not log or call the setters itself.
        CurrentSink()(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(Mutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void SetMinLevel(LogLevel level) {
    std::lock_guard lock(Mutex());
    MinLevel() = level;
}

}  // namespace platform::log

/*
 * Sends each message to stderr and to the registered sinks, and lets a LogCapture collect entries
 * for as long as it lives. Info, Warning and Error all pass through Write, which copies the shared
 * settings under a lock and delivers without it. Sinks are held as plain pointers, so one must be
 * removed before it is destroyed, as LogCapture does in its destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool echo = true;
};

LogState& State() {
    // Built on the first call, so logging also works from the static initialisers of other files.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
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

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<LogSink*> sinks;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Delivery uses this copy after the lock is released, so a sink may itself log or change
        // the sink list without deadlocking on the mutex.
        sinks = s.sinks;
        echo = s.echo;
    }
    LogEntry entry{level, std::string(message)};
    if (echo) {
        // A message of several lines prints each under its level, so no line reaches stderr bare.
        std::string_view rest = entry.message;
        // "a\nb" prints two prefixed lines. A message ending in a newline prints a last line with
        // the prefix alone, and an empty message does the same.
        for (;;) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    for (auto* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Removes every occurrence, so one call undoes repeated adds of the same sink; an unknown sink
    // changes nothing.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Log::echoToStderr() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

// The old echo setting is read before the body replaces it. Nested captures must end in reverse
// order for the first setting to return.
LogCapture::LogCapture(bool echo) : _previousEcho(Log::echoToStderr()) {
    Log::SetEchoToStderr(echo);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
    Log::SetEchoToStderr(_previousEcho);
}

void LogCapture::Write(const LogEntry& entry) { _entries.push_back(entry); }

// Counts entries that contain the text, not occurrences: an entry with it twice counts once, and
// an empty text matches every entry.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

int LogCapture::Count(std::string_view text, LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine

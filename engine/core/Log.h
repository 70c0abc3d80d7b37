#pragma once
// The engine's log: fixed texts at three levels, written to stderr and to any attached sink.
// The log is process-wide on purpose: a LogCapture is scoped, so nothing of one test reaches the next.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Echo to stderr; on by default, a capture turns it off while it lives unless asked not to.
    static void SetEchoToStderr(bool echo);
    static bool echoToStderr();
};

// Records every line logged while it lives (tests).
class LogCapture : public LogSink {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& entries() const { return _entries; }
    // Lines containing the text (at the level, when given).
    int Count(std::string_view text) const;
    int Count(std::string_view text, LogLevel level) const;
    int CountLevel(LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    bool _previousEcho;
};

}  // namespace engine

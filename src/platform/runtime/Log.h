#pragma once
// The one log: three levels, to stderr and to a file in the data dir; tests capture it.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Log, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Writes one line: control characters in the message are escaped (\n, \x1B, ...) on
    // stderr and in the file; sinks get the message as given.
    static void Write(LogLevel level, std::string_view message);
    static std::string EscapeControls(std::string_view message);

    // Also append every line to this file (empty path: stop).
    static void SetFile(const std::string& path);
    // Lines go to stderr unless muted (tests mute it to keep their output short).
    static void SetEchoToStderr(bool echo);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    // True when some line contains the text (at the given level, if any).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine

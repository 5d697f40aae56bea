/*
 * Sends each message to stderr, to an optional file and to registered sinks, with one process-wide
 * state behind one mutex. Sinks run from a copy after that mutex is released, so a sink can add or
 * remove sinks without deadlock. LogCapture is itself such a sink, collecting lines under its own
 * mutex from construction to destruction.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Ids are not handed out twice, so removing an old id cannot hit a newer sink.
    int nextId = 1;
    FILE* file = nullptr;
    bool echo = true;
};
LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during exit
    return *state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "[log] ";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::map<int, Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        std::string line = std::string(Prefix(level)) + std::string(message) + "\n";
        if (s.echo) std::fputs(line.c_str(), stderr);
        if (s.file) {
            std::fputs(line.c_str(), s.file);
            // Flushed per line, so the last messages survive a crash of the process.
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    // Sinks get the bare text, without prefix or newline, in the order they were added.
    std::string text(message);
    for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Appends, so earlier content stays. If opening fails, the pointer is null and Write skips the
    // file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be removed before the object goes away.
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    // Returns a copy, which the caller can walk while other threads go on logging.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

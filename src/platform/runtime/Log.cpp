/*
 * Sends a message to stderr, to an optional file and to registered sinks. One process-wide state
 * behind one mutex holds the file, the echo switch and the sinks, and Log::Write is where these
 * paths meet: it writes the two text outputs under the lock, then calls the sinks with the lock
 * released. LogCapture is such a sink, keeping the lines in memory under a mutex of its own.
 */
#include "platform/runtime/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "platform/runtime/Files.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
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

std::string Log::EscapeControls(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        // Unsigned, so the bytes of non-ASCII UTF-8 text (0x80 and up) pass through; as negative
        // chars they would fail the test against 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Two hex digits, high half first: 0x1B splits into 1 and 11 and becomes \x1B.
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    std::map<int, Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // One message is one line: a line feed from outside cannot forge another.
        std::string line = std::string(Prefix(level)) + EscapeControls(message) + "\n";
        if (s.echo) std::fputs(line.c_str(), stderr);
        if (s.file) {
            std::fputs(line.c_str(), s.file);
            std::fflush(s.file);
        }
        // Copied so that the sinks run after the lock is released: a sink that logs, or adds or
        // removes a sink, would otherwise lock this mutex twice.
        sinks = s.sinks;
    }
    std::string text(message);
    for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::SetFile(const std::string& path) {
    std::string why;
    FILE* file = nullptr;
    if (!path.empty()) {
        int fd = files::OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, why);
        // A failed fdopen does not close the descriptor, so it is closed here and `file` stays
        // null.
        if (fd >= 0 && !(file = ::fdopen(fd, "a"))) ::close(fd);
    }
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = file;
    }
    // Warns only after the lock is released, since Warning goes through Write, which takes it
    // again.
    if (!path.empty() && !file)
        Warning("The log file " + path + " cannot be written" + (why.empty() ? "" : ": " + why) +
                "; the log goes to stderr only");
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
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself: Count does, and the mutex is not recursive.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the text twice adds 1.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

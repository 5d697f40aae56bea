/*
 * Reads, replaces, appends to and sets aside files through POSIX calls and std::filesystem.
 * Whole-file writes go to a temporary file that is renamed over the target, while reads and
 * appends go through OpenRegular, which accepts only regular files. RemoveStaleTemporaryFiles
 * depends on the names AtomicWrite makes, and NewestCopyAside on those AsideName makes, so each
 * pair must change together.
 */
#include "platform/runtime/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/runtime/Log.h"

namespace engine::files {

bool AtomicWrite(const std::string& path, std::span<const uint8_t> bytes) {
    // The pid keeps processes apart and the counter keeps calls within one process apart, so two
    // writers of the same target do not share a temporary file. It sits beside the target because
    // rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`; a signal before any
    // byte was written (EINTR) just repeats the call.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot write " + path + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("Cannot flush " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The data was synced first: renaming before that could, after a power cut, leave the target's
    // name on incomplete contents. Until this call succeeds the old file is untouched.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    // Best effort: the new contents are already in place, so a directory that cannot be opened or
    // synced does not make the write a failure. A bare file name has an empty parent, hence ".".
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool AtomicWrite(const std::string& path, const std::string& text) {
    return AtomicWrite(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int OpenRegular(const std::string& path, int flags, std::string& why) {
    // An empty `why` with a result of -1 means ENOENT, which lets callers treat a missing file
    // differently from other faults.
    why.clear();
    // c_str() would end at a NUL byte and open a different, shorter path.
    if (path.empty() || path.find('\0') != std::string::npos) {
        why = "the path is empty or holds a NUL byte";
        return -1;
    }
    // O_NONBLOCK: opening a pipe must not wait for its other end; a regular file ignores it.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ENXIO)
            why = "it is not a regular file";  // a pipe with no reader, opened to write
        else if (errno != ENOENT)
            why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // The check is on the open descriptor, not the path, so it holds for the very file the caller
    // will use. A directory opened for reading is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace {

// Reads a whole regular file into `out` (a std::string or a byte vector); false on any failure.
template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out) {
    std::string why;
    int fd = OpenRegular(path, O_RDONLY, why);
    if (fd < 0) {
        const bool named = !path.empty() && path.find('\0') == std::string::npos;
        // A missing file fails without a warning, because `why` is empty for it.
        if (!why.empty()) Log::Warning("Cannot read " + (named ? path : std::string("a file")) + ": " + why);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && static_cast<uint64_t>(info.st_size) > kMaxReadBytes) {
        Log::Warning("Cannot read " + path + ": it is larger than " + std::to_string(kMaxReadBytes) + " bytes");
        ok = false;
    }
    if (ok) {
        out.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        // fstat's size is only a first guess; the end is where read returns 0. For 10 bytes, the
        // first read fills the buffer, it grows to 4106, the next read gives 0 and the resize
        // below cuts it back to 10.
        for (;;) {
            if (done == out.size()) {
                // The file may have grown since fstat; read on in steps, within the limit.
                if (out.size() >= kMaxReadBytes) break;
                out.resize(std::min(kMaxReadBytes, out.size() + 4096));
            }
            ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                Log::Warning("Cannot read " + path + ": " + std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadInto(path, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
    std::string text;
    if (!ReadInto(path, text)) return std::nullopt;
    return text;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // A missing folder sets `ec`, so the loop does not run and the result is 0.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // AtomicWrite's names: the target's name, ".tmp", the writer's pid, "_", a counter.
        const size_t mark = name.rfind(".tmp");
        if (mark == std::string::npos || mark == 0) continue;
        // "save.json.tmp412_0" has mark 9 and tail "412_0", both parts digits, so it goes;
        // "notes.tmp" has no "_" in its tail and stays. The pid is not checked against running
        // processes, so no write to this folder may be under way.
        const std::string tail = name.substr(mark + 4);
        const size_t sep = tail.find('_');
        auto digits = [](std::string_view s) {
            return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (sep == std::string::npos || !digits(std::string_view(tail).substr(0, sep)) ||
            !digits(std::string_view(tail).substr(sep + 1)))
            continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Warning("Removed " + std::to_string(removed) + " temporary files of interrupted writes in " + folder);
    return removed;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

namespace {

// A free name for a copy of `path` kept aside: "<path>.damaged-<UTC time>[-n]".
std::string AsideName(const std::string& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string target = path + ".damaged-" + stamp;
    for (int n = 1; Exists(target); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return target;
}

}  // namespace

std::string KeepAside(const std::string& path) {
    if (!Exists(path)) return "";
    const std::string target = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Log::Error("Could not keep the damaged file " + path + " aside: " + ec.message());
        return "";
    }
    return target;
}

std::string KeepCopyAside(const std::string& path) {
    if (!Exists(path)) return "";
    const std::string target = AsideName(path);
    // The link is a second name for the same data, not a copy. It keeps the old contents because
    // AtomicWrite puts a new file under `path`; writing into the file in place would change both.
    if (::link(path.c_str(), target.c_str()) == 0) {
        std::string dir = std::filesystem::path(path).parent_path().string();
        int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return target;
    }
    // A file system without hard links: a copy, written as every save is.
    std::optional<std::vector<uint8_t>> bytes = ReadAll(path);
    if (bytes && AtomicWrite(target, std::span<const uint8_t>(*bytes))) return target;
    Log::Error("Could not keep a copy of the damaged file " + path + " aside");
    return "";
}

std::string NewestCopyAside(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".damaged-";
    std::string newest;
    std::filesystem::file_time_type newestTime{};
    std::error_code ec;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(prefix)) continue;
        std::error_code timeError;
        const auto time = std::filesystem::last_write_time(it->path(), timeError);
        if (timeError) continue;
        // The first match is taken whatever its time, as newestTime starts at the clock's epoch.
        // Links and renames keep the file's modification time, so two asides of the same contents
        // can tie; the path that sorts later then wins.
        if (newest.empty() || time > newestTime || (time == newestTime && it->path().string() > newest)) {
            newest = it->path().string();
            newestTime = time;
        }
    }
    return newest;
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A directory that already exists sets no error and counts as success.
    return !ec;
}

bool LineAppender::Append(const std::string& path, std::string_view line) {
    std::string why;
    int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, why);
    if (fd >= 0) {
        std::string text(line);
        text += '\n';
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = n < 0 ? std::strerror(errno) : "nothing was written";
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    } else if (why.empty()) {
        // With O_CREAT, an empty reason means ENOENT: typically a folder in the path is missing.
        why = "it could not be created";
    }
    if (why.empty()) return true;
    // insert reports true only the first time for a path, so later failures return false without a
    // log line.
    if (warned_.insert(path).second) {
        Log::Warning("Cannot append to " + path + ": " + why + "; its lines are not kept (told once)");
    }
    return false;
}

}  // namespace engine::files

/*
 * Holds the process-wide data path, link handling and their reset. The path is worked out on first
 * request unless one was set before.
 */
#include "platform/runtime/App.h"

#include <cstdlib>

#include "platform/runtime/Log.h"

namespace engine {
namespace {
std::string& DataPath() {
    static std::string path;
    return path;
}
}  // namespace

const std::string& App::PersistentDataPath() {
    // Empty means not set, so setting an empty path brings the default back.
    if (DataPath().empty()) DataPath() = DefaultDataPath();
    return DataPath();
}

void App::SetPersistentDataPath(const std::string& dir) {
    // Trailing slashes go, but a lone "/" stays: "/data//" becomes "/data".
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    DataPath() = d;
}

std::string App::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as missing.
    if (xdg && *xdg) return std::string(xdg) + "/motel-sim";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/motel-sim";
}

void App::OpenURL(const std::string& url) {
    // Matches at position 0 only, and in lower case.
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("Not opening a link that is not https: " + url);
        return;
    }
    Log::Info("Open URL: " + url);
    openedUrls_.push_back(url);
    if (opener_) opener_(url);
}

void App::Reset() {
    // The data path, platform and headless flag are left as they were.
    openedUrls_.clear();
    opener_ = nullptr;
    reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine

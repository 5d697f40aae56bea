#include "platform/runtime/App.h"

#include <cstdlib>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

AppState& App::State() {
    // What the command line sets before the first runtime; each runtime starts from it.
    static AppState launch;
    return Runtime::HasCurrent() ? Runtime::Current().AppEnvironment() : launch;
}

const std::string& App::PersistentDataPath() {
    std::string& path = State().dataPath;
    if (path.empty()) path = DefaultDataPath();
    return path;
}

void App::SetPersistentDataPath(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    State().dataPath = d;
}

std::string App::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/motel-sim";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/motel-sim";
}

void App::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("Not opening a link that is not https: " + url);
        return;
    }
    Log::Info("Open URL: " + url);
    State().openedUrls.push_back(url);
    if (State().opener) State().opener(url);
}

}  // namespace engine

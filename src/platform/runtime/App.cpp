/*
 * Resolves the app's data directory, and checks outside links before passing them on. The settings
 * live in the AppState that State returns, so the same call reaches the launch state before a
 * runtime exists and the current runtime's own state afterwards.
 */
#include "platform/runtime/App.h"

#include <cctype>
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
    // An empty path means not yet resolved; the default is stored, so a later change of the
    // environment variables does not move it.
    if (path.empty()) path = DefaultDataPath();
    return path;
}

void App::SetPersistentDataPath(const std::string& dir) {
    // Trailing slashes go, but a lone "/" stays; an empty string makes the next read resolve the
    // default again.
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

std::string App::UrlFault(std::string_view url) {
    if (!url.starts_with("https://")) return "it is not https";
    const std::string_view rest = url.substr(8);
    // The host runs to the first /, ? or #. A port passes because ':' is allowed; '@' is not, so a
    // user name before the host is refused.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return "it names no host";
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':')
            return "its host holds a character a host name cannot";
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return "it holds white space, a control character or a non-ASCII byte";
        // What an address never needs and a shell would run or split on.
        if (std::string_view("`;|\"'<>\\{}^").find(c) != std::string_view::npos)
            return std::string("it holds the character ") + c;
    }
    if (url.find("$(") != std::string_view::npos) return "it holds \"$(\"";
    return "";
}

void App::OpenURL(const std::string& url) {
    if (std::string fault = UrlFault(url); !fault.empty()) {
        Log::Warning("Not opening the link " + url + ": " + fault);
        return;
    }
    Log::Info("Open URL: " + url);
    State().openedUrls.push_back(url);
    if (State().opener) State().opener(url);
}

}  // namespace engine

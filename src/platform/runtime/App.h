#pragma once
// The app's environment: data directory, version, platform kind, network reachability, links.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Math.h"

namespace engine {

enum class RuntimePlatform { OSXPlayer = 1, Android = 11, IPhonePlayer = 8, LinuxPlayer = 13 };
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The app's environment as one runtime sees it. Each runtime owns one, so a new runtime starts
// clean; it takes only the data directory and the headless flag from the launch (what was set
// before any runtime existed, as the command line does).
struct AppState {
    std::string dataPath;  // empty: the default, resolved on first use
    bool headless = true;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> opener;
    // The window in pixels, as the UI lays out for it and as input reports it.
    Vector2 canvasScreenSize{1920, 1080};
    Vector2 inputScreenSize{1920, 1080};
    // The preferences held in memory (Prefs.h); loaded from the data dir on first use.
    bool prefsLoaded = false;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
};

class App {
public:
    // The current runtime's state, or the launch state while no runtime exists.
    static AppState& State();

    // The persistent data directory (no trailing separator).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& dir);
    // $XDG_DATA_HOME/motel-sim, else ~/.local/share/motel-sim.
    static std::string DefaultDataPath();

    static std::string Version() { return "1.0.0"; }
    static RuntimePlatform Platform() { return State().platform; }
    static void SetPlatform(RuntimePlatform p) { State().platform = p; }
    static bool IsHeadless() { return State().headless; }
    static void SetHeadless(bool h) { State().headless = h; }

    static NetworkReachability InternetReachability() { return State().reachability; }
    static void SetInternetReachability(NetworkReachability r) { State().reachability = r; }

    // Opening a link outside the app: only https addresses; logged and remembered (tests read
    // it), and handed to the opener when one is set (the desktop's browser, while a person is
    // at the window).
    static void OpenURL(const std::string& url);
    // Why `url` is not opened ("" when it is): only https with a host, no white space or control
    // characters, nothing a shell would take for a command (backticks, "$(", ";", "|", quotes).
    static std::string UrlFault(std::string_view url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }
    static const std::vector<std::string>& OpenedUrls() { return State().openedUrls; }
};

}  // namespace engine

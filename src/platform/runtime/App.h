#pragma once
// The app's environment: data directory, version, platform kind, network reachability, links.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { OSXPlayer = 1, Android = 11, IPhonePlayer = 8, LinuxPlayer = 13 };
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class App {
public:
    // The persistent data directory (no trailing separator).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& dir);
    // $XDG_DATA_HOME/motel-sim, else ~/.local/share/motel-sim.
    static std::string DefaultDataPath();

    static std::string Version() { return "1.0.0"; }
    static RuntimePlatform Platform() { return platform_; }
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }
    static bool IsHeadless() { return headless_; }
    static void SetHeadless(bool h) { headless_ = h; }

    static NetworkReachability InternetReachability() { return reachability_; }
    static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    // Opening a link outside the app: only https addresses; logged and remembered (tests read
    // it), and handed to the opener when one is set (the desktop's browser, while a person is
    // at the window).
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
    static const std::vector<std::string>& OpenedUrls() { return openedUrls_; }
    static void Reset();

private:
    static inline RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool headless_ = true;
    static inline std::vector<std::string> openedUrls_;
    static inline std::function<void(const std::string&)> opener_;
};

}  // namespace engine

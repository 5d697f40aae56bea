#include "app/GameApp.h"

#include <optional>

#include "app/PlayScript.h"

#include "platform/desktop/DesktopBackend.h"
#include "platform/EngineServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

using namespace engine;

int RunGame(const GameOptions& options) {
    App::SetPersistentDataPath(options.dataDir.empty() ? App::DefaultDataPath() : options.dataDir);
    App::SetHeadless(options.headless);
    files::CreateDirectories(App::PersistentDataPath());
    Log::SetFile(App::PersistentDataPath() + "/motel-sim.log");
    Prefs::Reload();

    // A script's expect-log sees the lines of the whole run, the start-up's included.
    std::optional<LogCapture> scriptLog;
    if (!options.script.empty()) scriptLog.emplace();

    Runtime runtime;
    runtime.SetAssetsRoot(options.assetsDir);
    EngineServices services(runtime);  // torn down before the runtime
    auto names = runtime.SceneNames();
    // Every run starts in the business (scene 1): the menu's Play button is not built yet.
    std::string scene = options.scene;
    if (scene.empty()) {
        size_t index = 1;
        scene = index < names.size() ? names[index] : (names.empty() ? "menu" : names[0]);
    }
    Log::Info("motel-sim " + App::Version() + " starting scene " + scene + " (data: " + App::PersistentDataPath() + ")");
    // The window comes first so that the scene starts with the real screen size.
    std::unique_ptr<desktop::DesktopBackend> window;
    if (!options.headless) {
        desktop::WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.visible = options.screenshot.empty();
        window = desktop::DesktopBackend::Open(runtime, settings, /*sound=*/options.screenshot.empty());
        if (!window) {
            Log::Error("Cannot start: no window could be opened");
            Log::SetFile("");
            return 1;
        }
    }
    if (!runtime.LoadSceneNow(scene)) {
        Log::Error("Cannot start: scene " + scene + " did not load");
        Log::SetFile("");
        return 1;
    }
    int exitCode = 0;
    if (window && options.screenshot.empty()) {
        window->Run();  // pauses the app (the game saves) when the window closes
    } else if (window) {
        exitCode = window->Screenshot(options.seconds, options.screenshot) ? 0 : 1;
        runtime.SendApplicationPause(true);
    } else {
        HeadlessBackend backend(runtime);
        backend.frameTime = options.frameTime;
        // A script's first screenshot opens a hidden window of the screen's size (the layout
        // stays as it was); it draws only when asked.
        std::unique_ptr<desktop::DesktopBackend> shots;
        PlayScriptHooks hooks;
        hooks.log = scriptLog ? &*scriptLog : nullptr;
        hooks.screenshot = [&](const std::string& path) {
            if (!shots) {
                desktop::WindowSettings settings;
                settings.width = static_cast<int>(ui::Canvas::ScreenSize().x);
                settings.height = static_cast<int>(ui::Canvas::ScreenSize().y);
                settings.visible = false;
                shots = desktop::DesktopBackend::Open(runtime, settings, /*sound=*/false);
                if (!shots) return false;
                shots->drawing = false;
            }
            return shots->SaveFrame(path);
        };
        if (!options.script.empty())
            exitCode = RunPlayScript(runtime, backend, options.script, hooks);
        else
            backend.Advance(options.seconds);
        // As a phone does when the player leaves: pause (the game saves), then quit.
        runtime.SendApplicationPause(true);
    }
    runtime.SendApplicationQuit();
    Log::Info("motel-sim stopped after " + std::to_string(runtime.time().unscaledTime) + " s");
    Log::SetFile("");
    return exitCode;
}

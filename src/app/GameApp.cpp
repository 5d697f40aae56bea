#include "app/GameApp.h"

#include <memory>
#include <optional>

#include "app/PlayScript.h"

#include "platform/EngineServices.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

using namespace engine;

namespace {

// The scene a run starts in: the one asked for; else a person at the window starts at the menu
// (scene 0), as on a phone, and headless runs and screenshots in the business (scene 1).
std::string FirstScene(const Runtime& runtime, const std::string& asked, bool personAtWindow) {
    if (!asked.empty()) return asked;
    auto names = runtime.SceneNames();
    size_t index = personAtWindow ? 0 : 1;
    return index < names.size() ? names[index] : (names.empty() ? "menu" : names[0]);
}

// A headless game: the runtime, its services and the simulated clock, made and torn down
// together, so that a play script's restart starts the game afresh on the same data.
struct HeadlessGame {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<EngineServices> services;  // torn down before the runtime
    std::unique_ptr<HeadlessBackend> backend;

    // Starts in `asked`, or in the run's first scene when it is empty.
    bool Start(const GameOptions& options, const std::string& asked) {
        runtime = std::make_unique<Runtime>();
        runtime->SetAssetsRoot(options.assetsDir);
        std::string scene = FirstScene(*runtime, asked, false);
        services = std::make_unique<EngineServices>(*runtime);
        backend = std::make_unique<HeadlessBackend>(*runtime);
        backend->frameTime = options.frameTime;
        Log::Info("motel-sim " + App::Version() + " starting scene " + scene + " (data: " + App::PersistentDataPath() +
                  ")");
        if (runtime->LoadSceneNow(scene)) return true;
        Log::Error("Cannot start: scene " + scene + " did not load");
        return false;
    }
    // As a phone does when the player leaves: pause (the game saves), then quit.
    void Stop() {
        if (!runtime) return;
        runtime->SendApplicationPause(true);
        runtime->SendApplicationQuit();
        Log::Info("motel-sim stopped after " + std::to_string(runtime->time().unscaledTime) + " s");
        backend.reset();
        services.reset();
        runtime.reset();
    }
};

int RunHeadless(const GameOptions& options, std::optional<LogCapture>& scriptLog) {
    HeadlessGame game;
    if (!game.Start(options, options.scene)) return 1;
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
            shots = desktop::DesktopBackend::Open(*game.runtime, settings, /*sound=*/false);
            if (!shots) return false;
            shots->drawing = false;
        }
        return shots->SaveFrame(path);
    };
    hooks.restart = [&](Runtime*& runtime, HeadlessBackend*& backend, const std::function<bool()>& whileStopped) {
        std::string current = game.runtime->ActiveSceneName();
        shots.reset();  // its window draws this runtime
        game.Stop();
        // The game starts again either way: the script goes on with a runtime to report from.
        const bool prepared = !whileStopped || whileStopped();
        Prefs::Reload();
        bool started = game.Start(options, current.empty() ? options.scene : current);
        runtime = game.runtime.get();
        backend = game.backend.get();
        return started && prepared;
    };
    int exitCode = 0;
    if (!options.script.empty())
        exitCode = RunPlayScript(*game.runtime, *game.backend, options.script, hooks);
    else
        game.backend->Advance(options.seconds);
    shots.reset();
    game.Stop();
    return exitCode;
}

}  // namespace

int RunGame(const GameOptions& options) {
    App::SetPersistentDataPath(options.dataDir.empty() ? App::DefaultDataPath() : options.dataDir);
    App::SetHeadless(options.headless);
    files::CreateDirectories(App::PersistentDataPath());
    Log::SetFile(App::PersistentDataPath() + "/motel-sim.log");
    Prefs::Reload();

    // A script's expect-log sees the lines of the whole run, the start-up's included.
    std::optional<LogCapture> scriptLog;
    if (!options.script.empty()) scriptLog.emplace();

    if (options.headless) {
        int exitCode = RunHeadless(options, scriptLog);
        Log::SetFile("");
        return exitCode;
    }

    Runtime runtime;
    runtime.SetAssetsRoot(options.assetsDir);
    EngineServices services(runtime);  // torn down before the runtime
    std::string scene = FirstScene(runtime, options.scene, options.screenshot.empty());
    Log::Info("motel-sim " + App::Version() + " starting scene " + scene + " (data: " + App::PersistentDataPath() +
              ")");
    // The window comes first so that the scene starts with the real screen size.
    desktop::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.visible = options.screenshot.empty();
    auto window = desktop::DesktopBackend::Open(runtime, settings, /*sound=*/options.screenshot.empty());
    if (!window) {
        Log::Error("Cannot start: no window could be opened");
        Log::SetFile("");
        return 1;
    }
    // Links open in the browser only while a person is at the window, not for screenshots.
    if (options.screenshot.empty()) App::SetUrlOpener(desktop::DesktopBackend::OpenInBrowser);
    if (!runtime.LoadSceneNow(scene)) {
        Log::Error("Cannot start: scene " + scene + " did not load");
        Log::SetFile("");
        return 1;
    }
    if (options.stats) window->ShowStats(true);
    int exitCode = 0;
    if (options.screenshot.empty()) {
        window->Run();  // pauses the app (the game saves) when the window closes
    } else {
        exitCode = window->Screenshot(options.seconds, options.screenshot) ? 0 : 1;
        runtime.SendApplicationPause(true);
    }
    runtime.SendApplicationQuit();
    Log::Info("motel-sim stopped after " + std::to_string(runtime.time().unscaledTime) + " s");
    Log::SetFile("");
    return exitCode;
}

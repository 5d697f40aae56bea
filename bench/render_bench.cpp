// The gameplay scene (the business floor and its HUD) at 1280 x 720 on whatever OpenGL the
// machine has; on the software renderer (SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1)
// the aim is a median under 16 ms. Reports the draw calls and objects drawn beside the time,
// the same floor stocked with 2,000 more items of every shape, and the floor furnished with
// every catalogue item six times over (each item is built from several shapes). The stocked
// case loads the business as players stock it (StackedSave.h, 2,000 items on shelves, in
// columns and boxes in the yard) and times whole frames by the wall clock; aims 12 ms a frame on the empty floor and 16 ms stocked.
//   build-rel/render_bench --benchmark_repetitions=5     (each run in its own fresh data dir)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/core/save/SavedItemsFile.h"
#include "StackedSave.h"
#include "core/GameController.h"
#include "platform/EngineServices.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"

namespace {

using namespace engine;

// One game with its window, warmed up past the start-up; with `stocked` items stacked on the
// floor from its save.
struct Game {
    explicit Game(int stocked = 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetEchoToStderr(false);
        const auto data = std::filesystem::temp_directory_path() / ("motel-render-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        App::SetPersistentDataPath(data.string());
        App::SetHeadless(false);
        if (stocked > 0) {
            PurchasedItemsData list;
            list.savedItems = stacked::StackedItems(stocked);
            if (!WriteSavedItems(list)) return;
        }
        runtime = std::make_unique<Runtime>();
        runtime->SetAssetsRoot(MOTEL_ASSETS_DIR);
        services = std::make_unique<EngineServices>(*runtime);
        desktop::WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.visible = false;
        backend = desktop::DesktopBackend::Open(*runtime, settings, false);
        if (!backend || !runtime->LoadSceneNow("gameplay")) return;
        backend->drawing = false;
        for (int i = 0; i < 120; ++i) runtime->Frame(1.0f / 60);
        for (int i = 0; i < 20000 && GameController::instance && !GameController::instance->isDataInitialized; ++i)
            runtime->Frame(1.0f / 60);
        ready = true;
    }
    ~Game() {
        backend.reset();
        services.reset();
        runtime.reset();
    }
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<EngineServices> services;
    std::unique_ptr<desktop::DesktopBackend> backend;
    bool ready = false;
};

// Times `step` (a frame or the drawing alone), finished on the GPU each time, and reports what
// the last one drew.
template <class Step>
void Measure(benchmark::State& state, Game& game, Step step) {
    if (!game.ready) {
        state.SkipWithError("no window or no gameplay scene");
        return;
    }
    game.backend->drawing = true;
    for (auto _ : state) {
        step();
        glFinish();
    }
    const desktop::RenderStats& stats = game.backend->lastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["objects"] = stats.objectsDrawn;
    state.counters["culled"] = stats.objectsCulled;
}

// Drawing alone: every camera and the UI.
void BM_DrawFloor(benchmark::State& state) {
    Game game;
    Measure(state, game, [&] { game.backend->Render(); });
}
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A whole frame: the game's update, physics and the drawing.
void BM_FrameFloor(benchmark::State& state) {
    Game game;
    Measure(state, game, [&] { game.runtime->Frame(1.0f / 60); });
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The floor with 2,000 more items on it, in a block around the player.
void BM_DrawStockedFloor(benchmark::State& state) {
    Game game;
    for (int i = 0; game.ready && i < 2000; ++i) {
        GameObject* go = game.runtime->CreateObject("Stock");
        go->transform().localPosition = {(i % 50) * 0.5f - 12, 0.2f + (i / 500) * 0.4f, ((i / 50) % 10) * 0.5f + 2};
        go->transform().localScale = {0.3f, 0.3f, 0.3f};
        auto* r = go->AddComponent<render::MeshRenderer>();
        r->shape = static_cast<render::MeshShape>(i % 4);  // box, cylinder, sphere, capsule
        r->color = {0.2f + (i % 7) * 0.1f, 0.5f, 0.8f - (i % 5) * 0.1f, 1};
    }
    Measure(state, game, [&] { game.backend->Render(); });
}
BENCHMARK(BM_DrawStockedFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The floor furnished with every catalogue item six times over, in rows around the player.
void BM_DrawFurnishedFloor(benchmark::State& state) {
    Game game;
    std::vector<std::string> templates;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MOTEL_ASSETS_DIR "/templates/items"))
        if (entry.path().extension() == ".json")
            templates.push_back("templates/items/" + entry.path().parent_path().filename().string() + "/" +
                                entry.path().filename().string());
    for (int i = 0; game.ready && i < static_cast<int>(templates.size()) * 6; ++i) {
        GameObject* go = game.runtime->Instantiate(templates[i % templates.size()]);
        if (go) go->transform().SetPosition({(i % 24) * 1.2f - 4, 0, (i / 24) * 1.2f - 27});
    }
    for (int i = 0; i < 3; ++i) game.runtime->Frame(1.0f / 60);
    Measure(state, game, [&] { game.backend->Render(); });
}
BENCHMARK(BM_DrawFurnishedFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The business stocked from its save, seen as a new game starts: whole frames by the wall
// clock, the wait for the picture included.
void BM_FrameStackedFloor(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    double total = 0;
    int frames = 0;
    Measure(state, game, [&] {
        auto begin = std::chrono::steady_clock::now();
        game.runtime->Frame(1.0f / 60);
        glFinish();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++frames;
    });
    if (frames) state.counters["wall_ms"] = total / frames;
}
BENCHMARK(BM_FrameStackedFloor)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

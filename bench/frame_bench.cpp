// Headless frames of the real gameplay scene stocked with 0, 100, 500 and 2,000 potted plants:
// placed in play (the placement preview puts each down, as the player does) and loaded from a
// save of the same floor after a restart. Then the floor as players stock it (StackedSave.h:
// goods piled on shelves and in columns, boxes piled in the yard) with 2,000 and 8,000 items:
// frames right after loading and after 10 s of game time, frames while the piles fall a few
// centimetres, 30 s of play, and the start-up of a new game process with those saves. Each
// frame case reports the median and p99 frame and the bodies still awake beside the mean; the
// stacked cases report the process's peak memory.
// Aims: 1 ms per frame with 2,000 items (2 ms with 8,000) once they rest, 5 ms while 2,000
// fall, under 5 % awake after 10 s; start-up 0.3 s with 2,000 and 1 s with 8,000; 30 s of play
// on 8,000 in 1.5 s; peak memory at 8,000 under 150 MB.
//   build-rel/frame_bench            (each run in its own fresh data dir)
//   build-rel/frame_bench --write-stacked-save DIR COUNT     only writes such a save into DIR
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "../tests/core/save/SavedItemsFile.h"
#include "../tests/support/GameplayStart.h"
#include "StackedSave.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "floor/ItemPickandPlace.h"
#include "floor/ItemsSavingManager.h"
#include "platform/EngineServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;

// Timed frames per case; MOTEL_BENCH_FRAMES asks for more (for a profiler).
int FrameIterations() {
    const char* frames = std::getenv("MOTEL_BENCH_FRAMES");
    return frames && std::atoi(frames) > 0 ? std::atoi(frames) : 600;
}

// This run's own data dir: two runs at once keep apart.
std::string DataDir() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("motel-frame-bench-" + std::to_string(getpid()))).string();
    return dir;
}

// One game process on the headless backend, on the bench's data dir.
struct Game {
    Game() {
        runtime = std::make_unique<Runtime>();
        ui::Canvas::SetScreenSize({1280, 720});
        input::Input::SetScreenSize({1280, 720});
        runtime->SetAssetsRoot(MOTEL_ASSETS_DIR);
        services = std::make_unique<EngineServices>(*runtime);
        backend = std::make_unique<HeadlessBackend>(*runtime);
        backend->frameTime = kFrame;
    }
    ~Game() {
        backend.reset();
        services.reset();
        runtime.reset();
    }
    // The gameplay scene with its start-up run to the end.
    bool Start() {
        if (!RunGameplayStartUp(*runtime, *backend, GameInitialised, 20000)) return false;
        backend->Step();
        return GameInitialised();
    }
    // The app goes to the background (the game saves), the save pass ends, and it quits.
    void SaveAndQuit() {
        runtime->SendApplicationPause(true);
        backend->Advance(2.1);
        runtime->SendApplicationQuit();
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<EngineServices> services;
    std::unique_ptr<HeadlessBackend> backend;
};

void FreshDataDir() {
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    App::SetPersistentDataPath(DataDir());
}

// Free spots for `count` potted plants on the business floor, in rows from one corner: inside
// the floor's bounds and touching nothing solid but the floor (no wall, counter or starter item),
// so that every plant stands on the floor as a player would put it there.
std::vector<Vector3> FreeFloorSpots(physics::BoxCollider& floor, int count) {
    const Transform& t = floor.transform();
    const Vector3 middle = t.TransformPoint(floor.center);
    const Vector3 half = Vector3::Scale(t.lossyScale(), floor.size) * 0.5f;
    const float top = middle.y + half.y;
    constexpr float kMargin = 0.5f, kColumn = 0.62f, kRow = 0.46f;  // the plant is 0.6 x 0.3
    std::vector<Vector3> spots;
    for (float z = middle.z - half.z + kMargin;
         z < middle.z + half.z - kMargin && static_cast<int>(spots.size()) < count; z += kRow) {
        for (float x = middle.x - half.x + kMargin;
             x < middle.x + half.x - kMargin && static_cast<int>(spots.size()) < count; x += kColumn) {
            bool free = true;
            for (Collider* c : physics::Physics::OverlapSphere({x, top + 0.35f, z}, 0.34f))
                if (c != &floor && !c->isTrigger) free = false;
            if (free) spots.push_back({x, top, z});
        }
    }
    return spots;
}

// Puts `count` potted plants down on free spots of the floor, each through the placement
// preview and listed for the save as a bought item is.
bool PlaceItems(Game& game, int count) {
    auto entry = GameManager::instance ? GameManager::instance->GetItem(CategoryName::Accessories, 1, 0) : nullptr;
    GameObject* floorObject = game.runtime->Find("BusinessFloor/Floor");
    auto* floor = floorObject ? floorObject->GetComponent<physics::BoxCollider>() : nullptr;
    if (!entry || !floor || !ItemsSavingManager::instance) return false;
    const std::vector<Vector3> spots = FreeFloorSpots(*floor, count);
    if (static_cast<int>(spots.size()) < count) return false;
    for (const Vector3& spot : spots) {
        GameObject* object = game.runtime->Instantiate(entry->itemTemplate);
        auto* item = object ? object->GetComponent<ItemPickandPlace>() : nullptr;
        if (!item) return false;
        auto record = ItemPickandPlace::NewRecord(*entry, false);
        item->UpdateItemSavingData(record);
        ItemsSavingManager::instance->AddPurchasedItem(record, false);
        item->OnStartItemPlacement();
        GameController::instance->UpdateCurrentPickedItem(object);
        item->RepositionObject({{spot, floor}});
        item->OnPlaceItemDynamically();
    }
    return true;
}

// Runs the timed frames and reports the median and p99 frame in milliseconds.
void TimeFrames(benchmark::State& state, Game& game) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto begin = Clock::now();
        game.backend->Step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["items"] = static_cast<double>(game.runtime->FindObjectsOfType<ItemPickandPlace>().size());
    int awake = 0, kinematic = 0;
    for (auto* body : game.runtime->FindObjectsOfType<physics::Rigidbody>()) {
        if (!body->IsSleeping()) ++awake;
        if (body->isKinematic) ++kinematic;
    }
    const auto bodies = game.runtime->FindObjectsOfType<physics::Rigidbody>().size();
    state.counters["awake"] = awake;
    state.counters["awake_pct"] = bodies ? 100.0 * awake / static_cast<double>(bodies) : 0;
    state.counters["kinematic"] = kinematic;
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_FramePlacedInPlay(benchmark::State& state) {
    FreshDataDir();
    Game game;
    if (!game.Start() || !PlaceItems(game, static_cast<int>(state.range(0)))) return state.SkipWithError("no game");
    game.backend->Advance(5);  // what was put down comes to rest
    TimeFrames(state, game);
}
BENCHMARK(BM_FramePlacedInPlay)
    ->Arg(0)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(FrameIterations())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FrameLoadedFromSave(benchmark::State& state) {
    FreshDataDir();
    {
        Game first;
        if (!first.Start() || !PlaceItems(first, static_cast<int>(state.range(0))))
            return state.SkipWithError("no game");
        first.backend->Advance(5);
        first.SaveAndQuit();
    }
    Game game;
    if (!game.Start()) return state.SkipWithError("no restart");
    game.backend->Advance(5);
    TimeFrames(state, game);
}
BENCHMARK(BM_FrameLoadedFromSave)
    ->Arg(0)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(FrameIterations())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From loading the gameplay scene to its first frame after the start-up, with 2,000 saved items
// (the item loader re-creates as many a frame as fit its few milliseconds).
void BM_StartUpWithSave(benchmark::State& state) {
    FreshDataDir();
    {
        Game first;
        if (!first.Start() || !PlaceItems(first, 2000)) return state.SkipWithError("no game");
        first.backend->Advance(2);
        first.SaveAndQuit();
    }
    for (auto _ : state) {
        Game game;
        auto begin = Clock::now();
        if (!game.Start()) return state.SkipWithError("no restart");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}
BENCHMARK(BM_StartUpWithSave)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A save of `count` stacked items in a fresh data dir. `lift` raises every item by that share of
// its height and a little more, so that each hangs apart from what it stood on and falls.
bool WriteStackedSave(int count, float lift = 0, bool fresh = true) {
    if (fresh) FreshDataDir();
    PurchasedItemsData list;
    list.savedItems = stacked::StackedItems(count);
    if (lift > 0)
        for (ItemSavingProps& item : list.savedItems) item.itemPosition.y += lift * (item.itemPosition.y + 0.5f);
    return WriteSavedItems(list);
}

// Frames on a stacked save, `settle` seconds of game time after it loaded (the loading screen
// gone): right after, and once 10 s have passed.
void FramesOnStackedSave(benchmark::State& state, double settle) {
    if (!WriteStackedSave(static_cast<int>(state.range(0)))) return state.SkipWithError("no save");
    Game game;
    if (!game.Start()) return state.SkipWithError("no game");
    if (settle > 0) game.backend->Advance(settle);
    TimeFrames(state, game);
    state.counters["peak_mb"] = PeakMegabytes();
}

void BM_FrameStackedLoaded(benchmark::State& state) { FramesOnStackedSave(state, 0); }
BENCHMARK(BM_FrameStackedLoaded)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(FrameIterations())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FrameStackedAfter10s(benchmark::State& state) { FramesOnStackedSave(state, 10); }
BENCHMARK(BM_FrameStackedAfter10s)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(FrameIterations())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first 3 s after a save whose every item hangs a few centimetres above what it stood on:
// the piles fall, settle and go to sleep (the bodies awake after 10 s beside them).
void BM_FramePilesFall(benchmark::State& state) {
    if (!WriteStackedSave(static_cast<int>(state.range(0)), 0.1f)) return state.SkipWithError("no save");
    Game game;
    if (!game.Start()) return state.SkipWithError("no game");
    TimeFrames(state, game);
    // And once 10 s have passed since the piles fell.
    game.backend->Advance(7);
    const auto bodies = game.runtime->FindObjectsOfType<physics::Rigidbody>();
    const auto awake = std::count_if(bodies.begin(), bodies.end(), [](auto* b) { return !b->IsSleeping(); });
    state.counters["awake_pct_after_10s"] = bodies.empty() ? 0 : 100.0 * static_cast<double>(awake) / bodies.size();
}
BENCHMARK(BM_FramePilesFall)->Arg(2000)->Iterations(180)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new process of this program (see StartUpChild) starts the game on the stacked save, then
// plays 30 s headless; it reports both times, the bodies awake and its peak memory.
void BM_StartUpStacked(benchmark::State& state) {
    if (!WriteStackedSave(static_cast<int>(state.range(0)))) return state.SkipWithError("no save");
    double play = 0, awake = 0, peak = 0;
    for (auto _ : state) {
        const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --start-up-child " + DataDir();
        FILE* child = popen(command.c_str(), "r");
        double startUp = -1;
        if (!child || std::fscanf(child, "%lf %lf %lf %lf", &startUp, &play, &awake, &peak) != 4 || startUp < 0) {
            if (child) pclose(child);
            return state.SkipWithError("the start-up process failed");
        }
        pclose(child);
        state.SetIterationTime(startUp);
    }
    state.counters["play30_s"] = play;
    state.counters["awake_pct"] = awake;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_StartUpStacked)
    ->Arg(0)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The child's side: start-up seconds, 30 s of play in seconds, the share of bodies awake after
// it, and the peak memory in MB, on one line.
int StartUpChild(const std::string& dataDir) {
    App::SetPersistentDataPath(dataDir);
    Game game;
    auto begin = Clock::now();
    if (!game.Start()) return 1;
    const double startUp = std::chrono::duration<double>(Clock::now() - begin).count();
    begin = Clock::now();
    game.backend->Advance(30);
    const double play = std::chrono::duration<double>(Clock::now() - begin).count();
    int awake = 0, bodies = 0;
    for (auto* body : game.runtime->FindObjectsOfType<physics::Rigidbody>()) {
        ++bodies;
        if (!body->IsSleeping()) ++awake;
    }
    std::printf("%f %f %f %f\n", startUp, play, bodies ? 100.0 * awake / bodies : 0.0, PeakMegabytes());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Log::SetEchoToStderr(false);
    if (argc == 3 && std::string(argv[1]) == "--start-up-child") return StartUpChild(argv[2]);
    // A stacked save for a look or a profile: build-rel/frame_bench --write-stacked-save DIR 2000
    if (argc == 4 && std::string(argv[1]) == "--write-stacked-save") {
        std::filesystem::create_directories(argv[2]);
        App::SetPersistentDataPath(argv[2]);
        return WriteStackedSave(std::atoi(argv[3]), 0, false) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(DataDir());
    return 0;
}

// Headless frames of the real gameplay scene stocked with 0, 100, 500 and 2,000 potted plants:
// placed in play (the placement preview puts each down, as the player does) and loaded from a
// save of the same floor after a restart. Each case reports the median and p99 frame beside the
// mean. The start-up case times a new process's gameplay start-up with the 2,000-item save.
// Aims: 1 ms per frame with 2,000 items either way, start-up under 0.5 s.
//   build/frame_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/GameplayStart.h"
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

std::string DataDir() { return (std::filesystem::temp_directory_path() / "motel-frame-bench").string(); }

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
    state.counters["awake"] = awake;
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

// From loading the gameplay scene to its first frame after the start-up, with 2,000 saved items.
// The item loader waits a frame after every second item it re-creates, so these are 1,000 frames
// at the least: unpaced here, but 16.7 s on a 60 Hz display.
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

}  // namespace

int main(int argc, char** argv) {
    Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(DataDir());
    return 0;
}

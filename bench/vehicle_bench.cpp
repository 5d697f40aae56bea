// Driving costs, headless: one physics step (0.02 s) of the player's truck with a hitched
// trailer on a road, and one
// whole frame of the gameplay scene while the player drives (aims: 0.2 ms and 1 ms).
//   build/vehicle_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/EngineServices.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TruckTrailer.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

using namespace engine;

// Owns a runtime and its services for one benchmark run, on a data directory emptied at the start.
// Services are built on the runtime, so they are created after it and destroyed before it.
struct Headless {
    explicit Headless(const char* name) {
        Log::SetEchoToStderr(false);
        const auto data = std::filesystem::temp_directory_path() / name;
        // Files left by an earlier run would change the starting state. The whole directory goes,
        // so each benchmark passes a name of its own.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        App::SetPersistentDataPath(data.string());
        runtime = std::make_unique<Runtime>();
        runtime->SetAssetsRoot(MOTEL_ASSETS_DIR);
        services = std::make_unique<EngineServices>(*runtime);
    }
    ~Headless() {
        services.reset();
        runtime.reset();
    }
    // Puts the truck back at the start of a long straight road, rolling.
    static void Rewind(vehicle::CarController& car, Vector3 start, Quaternion heading) {
        car.transform().SetPositionAndRotation(start, heading);
        // The speed is 15 along the heading's forward axis. Clearing the spin as well keeps motion
        // from before the jump out of the next steps.
        car.body()->velocity = heading * Vector3{0, 0, 15};
        car.body()->angularVelocity = {};
    }
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<EngineServices> services;
};

void PhysicsStepTruckAndTrailerOnTheRoad(benchmark::State& state) {
    Headless game("motel-vehicle-bench");
    GameObject* road = game.runtime->CreateObject("Road");
    road->transform().localPosition = {0, -0.5f, 0};
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. Along z it runs from
    // -2000 to 2000.
    road->AddComponent<physics::BoxCollider>()->size = {40, 1, 4000};
    GameObject* truck = game.runtime->Instantiate("templates/trucks/PlayerTruck0.json", {0, 0.3f, -1900}, {});
    auto* car = truck ? truck->GetComponent<vehicle::CarController>() : nullptr;
    if (!car) return state.SkipWithError("no truck template");
    // Spawned 8.5 behind the truck on the same line; the rewind below repeats this gap.
    GameObject* trailerObject =
        game.runtime->Instantiate("templates/trucks/CargoTrailer.json", {0, 0.3f, -1908.5f}, {});
    auto* trailer = trailerObject ? trailerObject->GetComponent<vehicle::TruckTrailer>() : nullptr;
    for (int i = 0; i < 5; ++i) game.runtime->Frame(0.02f);
    if (!trailer || !trailer->AttachTo(*car)) return state.SkipWithError("the trailer did not hitch");
    car->StartEngine(true);
    car->throttleInput = 1;
    // One simulated second at full throttle (50 x 0.02 s) passes untimed, so the timed loop starts
    // with the rig already under way.
    for (int i = 0; i < 50; ++i) game.runtime->Frame(0.02f);
    int steps = 0;
    for (auto _ : state) {
        game.runtime->Frame(0.02f);  // exactly one fixed step
        // 2000 steps are 40 simulated seconds. From z = -1900 the road has 3900 left, so the rig
        // would need to average over 97 per second to run off its end.
        if (++steps % 2000 == 0) {
            state.PauseTiming();
            Headless::Rewind(*car, {0, 0.3f, -1900}, {});
            // Truck and trailer go back together with equal velocity; moving just one would pull
            // the hitched pair apart.
            Headless::Rewind(*trailerObject->GetComponent<vehicle::CarController>(), {0, 0.3f, -1908.5f}, {});
            state.ResumeTiming();
        }
    }
}
BENCHMARK(PhysicsStepTruckAndTrailerOnTheRoad)->Unit(benchmark::kMicrosecond);

void HeadlessFrameWhileDriving(benchmark::State& state) {
    Headless game("motel-vehicle-frame-bench");
    if (!game.runtime->LoadSceneNow("gameplay")) return state.SkipWithError("no gameplay scene");
    // Five simulated seconds for the scene to start; the player's truck is looked up only
    // afterwards.
    for (int i = 0; i < 300; ++i) game.runtime->Frame(1.0f / 60);
    auto* kit = vehicle::VehicleKit::instance;
    vehicle::CarController* car = kit ? kit->playerVehicle() : nullptr;
    if (!car) return state.SkipWithError("no truck spawned");
    car->StartEngine(true);
    // The gas is set on the kit's controls, which Rewind leaves alone, so it stays pressed through
    // the whole loop.
    kit->controls.gas = 1;
    Vector3 start = car->transform().position();
    Quaternion heading = car->transform().rotation();
    int frames = 0;
    for (auto _ : state) {
        game.runtime->Frame(1.0f / 60);
        // Stay on Frankfurt's stretch of road, so that no city streams while timing.
        if (++frames % 300 == 0) {
            state.PauseTiming();
            Headless::Rewind(*car, start, heading);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(HeadlessFrameWhileDriving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One save pass of a large business: 2,000 item records beside the other records.
// Reports JSON writing, the binary wrapping and the atomic write separately, the whole pass,
// and the game's load of that file back into its records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/PurchasedVehiclesData.h"
#include "core/save/ItemSavingProps.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

// The keys and the record type under each must match the FetchData calls in BM_ReadBack, which
// looks the same records up again. Item 10 gets mainCatId 2, subCatId 0, itemCount 3, placedAreaId
// 10 and the position 3.7, 0.5, -2.1.
GameDataDictionary BigDictionary() {
    auto items = std::make_shared<PurchasedItemsData>();
    for (int i = 0; i < 2000; ++i) {
        ItemSavingProps p;
        p.mainCatId = i % 8;
        p.subCatId = i % 5;
        p.itemId = i;
        p.isInBox = i % 3 == 0;
        p.itemCount = 1 + i % 4;
        p.placedAreaId = i % 11;
        p.isPlacedRight = true;
        p.positionSaved = true;
        p.itemPosition = {i * 0.37f, 0.5f, -i * 0.21f};
        // A turn of 45 degrees about the y axis: sin and cos of 22.5 degrees.
        p.itemRotation = {0, 0.3826834f, 0, 0.9238795f};
        items->savedItems.push_back(p);
    }
    GameDataDictionary dict;
    dict.Set("_gameData", GameDataValue::Of(std::make_shared<GameData>()));
    dict.Set("Player", GameDataValue::Of(std::make_shared<PlayerData>()));
    dict.Set("_vehiclesData", GameDataValue::Of(std::make_shared<PurchasedVehiclesData>()));
    dict.Set("UserID", {});
    dict.Set("PurchasedItems", GameDataValue::Of(items));
    return dict;
}

// BM_AtomicWrite and BM_WholePass both write to this path, and main removes the file after the
// last benchmark.
std::string TempFile() { return (std::filesystem::temp_directory_path() / "motel-save-bench.meta").string(); }

void BM_JsonWrite(benchmark::State& state) {
    GameDataDictionary dict = BigDictionary();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = dict.ToJson();
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

void BM_NrbfWrap(benchmark::State& state) {
    std::string text = BigDictionary().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(engine::nrbf::WriteStringRoot(text));
    // Throughput counts the JSON text that goes in, not the wrapped bytes that come out;
    // BM_AtomicWrite counts the wrapped bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NrbfWrap)->Unit(benchmark::kMillisecond);

void BM_AtomicWrite(benchmark::State& state) {
    auto bytes = engine::nrbf::WriteStringRoot(BigDictionary().ToJson());
    std::string path = TempFile();
    for (auto _ : state) benchmark::DoNotOptimize(engine::files::AtomicWrite(path, bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
// Wall-clock time, since waiting for the disk uses no processor time and would otherwise drop out
// of the result.
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholePass(benchmark::State& state) {
    // Built before the loop: a pass covers turning the records into JSON, wrapping and writing,
    // but not filling the dictionary.
    GameDataDictionary dict = BigDictionary();
    std::string path = TempFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::files::AtomicWrite(path, engine::nrbf::WriteStringRoot(dict.ToJson())));
}
BENCHMARK(BM_WholePass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's whole load of that save: the file read into the dictionary as the store does at
// start-up, then every record converted by its loader's type.
void BM_ReadBack(benchmark::State& state) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "motel-save-bench-data").string();
    std::filesystem::remove_all(dataDir);
    // The data path has to be set before SaveFolder is asked for, and the folder made before Save
    // writes into it. Clearing the directory first keeps a save from an earlier run out of the
    // measurement.
    engine::App::SetPersistentDataPath(dataDir);
    engine::files::CreateDirectories(SerializationManager::SaveFolder());
    const std::string text = BigDictionary().ToJson();
    SerializationManager::Save(text, "AllGameData");
    engine::Runtime runtime;
    auto* store = runtime.CreateObject("PlayServices")->AddComponent<PlayServicesManager>();
    size_t items = 0;
    for (auto _ : state) {
        store->InitializeGameData();
        auto gameData = store->FetchData<GameData>("_gameData");
        auto player = store->FetchData<PlayerData>("Player");
        auto trucks = store->FetchData<PurchasedVehiclesData>("_vehiclesData");
        auto list = store->FetchData<PurchasedItemsData>("PurchasedItems");
        // A list that did not load counts as 0 items, so it fails the check after the loop instead
        // of being dereferenced. The count is overwritten on each pass, so the check judges the
        // last one.
        items = list ? list->savedItems.size() : 0;
        benchmark::DoNotOptimize(gameData);
        benchmark::DoNotOptimize(player);
        benchmark::DoNotOptimize(trucks);
    }
    if (items != 2000) state.SkipWithError("the items did not read back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that log echo is off before any benchmark runs and the
// temporary file goes afterwards. When a filter leaves out the writing benchmarks there is no such
// file, and remove then just returns false.
int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(TempFile());
    return 0;
}

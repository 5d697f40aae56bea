// Save-file JSON: writing and reading back a dictionary-sized list of item records.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

namespace {

// Shaped like the record of one bought item or box.
struct BenchItem {
    int mainCatId = 0;
    int subCatId = 0;
    int itemId = 0;
    bool isInBox = false;
    engine::Vector3 itemPosition;
    engine::Quaternion itemRotation;
    std::string itemName;
    // The JSON code sees just the fields named in this list, so a new member has to be added here
    // as well to count in the timings.
    MOTEL_FIELDS(BenchItem, FIELD(mainCatId), FIELD(subCatId), FIELD(itemId), FIELD(isInBox), FIELD(itemPosition),
                 FIELD(itemRotation), FIELD(itemName))
};

struct BenchItems {
    std::vector<BenchItem> savedItems;
    MOTEL_FIELDS(BenchItems, FIELD(savedItems))
};

// Values follow from the index, so each run handles the same text. Item 100 gets mainCatId 2,
// subCatId 9, isInBox false, x 12.345 + 37 = 49.345, z -8.125 - 11 = -19.125 and a yaw of 100
// degrees.
BenchItems MakeItems() {
    BenchItems items;
    for (int i = 0; i < 2000; ++i) {
        BenchItem it;
        it.mainCatId = i % 7;
        it.subCatId = i % 13;
        it.itemId = i;
        it.isInBox = i % 3 == 0;
        it.itemPosition = {12.345f + i * 0.37f, 0.5f, -8.125f - i * 0.11f};
        it.itemRotation = engine::Quaternion::Euler(0, static_cast<float>(i % 360), 0);
        it.itemName = "Shelf unit " + std::to_string(i);
        items.savedItems.push_back(it);
    }
    return items;
}

void BM_WriteItems(benchmark::State& state) {
    const BenchItems items = MakeItems();
    // Serialised once before the timed loop, so this pass costs the result nothing; its length
    // goes to every writer and into text_bytes.
    const std::size_t expected = engine::json::ToJson(items).size();
    std::size_t bytes = 0;
    for (auto _ : state) {
        engine::json::SaveJsonWriter writer(expected);
        engine::json::Write(writer, items);
        bytes += writer.Text().size();
        benchmark::DoNotOptimize(writer.Text().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["text_bytes"] = static_cast<double>(expected);
}
BENCHMARK(BM_WriteItems);

void BM_ParseAndReadItems(benchmark::State& state) {
    const std::string text = engine::json::ToJson(MakeItems());
    for (auto _ : state) {
        // A new list for each pass, so records never pile up from the one before; building and
        // freeing them is part of the time.
        BenchItems items;
        engine::json::Read(nlohmann::ordered_json::parse(text), items);
        benchmark::DoNotOptimize(items.savedItems.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndReadItems);

}  // namespace

BENCHMARK_MAIN();

// A catalogue file (items, vehicles, levels, delivery trucks): any text gives a record or a
// warning, and a record read writes and reads again.
#include "FuzzTarget.h"

#include "core/ItemData.h"
#include "core/LevelData.h"
#include "core/VehicleData.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    std::optional<T> record = engine::json::FromJsonText<T>(text);
    if (!record) return;
    MOTEL_FUZZ_CHECK(engine::json::FromJsonText<T>(engine::json::ToJson(*record)).has_value());
}

}  // namespace

MOTEL_FUZZ_TARGET(Catalogue) {
    fuzz::FreshDataDir();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<ItemData>(text);
    RoundTrip<VehicleData>(text);
    RoundTrip<LevelData>(text);
    RoundTrip<DeliveryTrucks>(text);
}

// Single-record files and the save stream, straight from bytes: the reader must refuse what it
// does not accept without crashing or allocating far beyond the input, and a record it gives
// back must write and read again.
#include "FuzzTarget.h"

#include "core/PlayerData.h"
#include "core/PurchasedVehiclesData.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/RecordGraph.h"

namespace {

template <class T>
void RoundTrip(std::span<const uint8_t> bytes) {
    std::optional<T> record = engine::nrbf::ReadRecordFile<T>(bytes);
    if (!record) return;
    const std::vector<uint8_t> written = engine::nrbf::WriteRecordFile(*record);
    if (written.empty()) return;  // a string too long to read back is never written
    MOTEL_FUZZ_CHECK(engine::nrbf::ReadRecordFile<T>(written).has_value());
}

}  // namespace

MOTEL_FUZZ_TARGET(Nrbf) {
    fuzz::FreshDataDir();
    std::span<const uint8_t> bytes(data, size);
    engine::nrbf::ReadGraph(bytes);
    engine::nrbf::SalvageStringRoot(bytes);
    RoundTrip<PlayerData>(bytes);
    RoundTrip<PurchasedVehiclesData>(bytes);
}

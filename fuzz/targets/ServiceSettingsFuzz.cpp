// A services.json in the data dir as found at start-up: any content gives the bundled values
// or its own, and never stops the start.
#include "FuzzTarget.h"

#include "platform/runtime/Files.h"
#include "platform/sdk/ServiceSettings.h"

MOTEL_FUZZ_TARGET(ServiceSettings) {
    const std::string dir = fuzz::FreshDataDir();
    engine::files::AtomicWrite(dir + "/services.json", std::span<const uint8_t>(data, size));
    engine::sdk::ServiceSettings settings;
    settings.Load(fuzz::AssetsDir(), dir, true);
    settings.String("remoteConfigUrl");
    settings.Number("remoteConfigFetchSeconds", 0.2);
    settings.Flag("adsTestMode", false);
    settings.Set("checked", 1.0);
    MOTEL_FUZZ_CHECK(settings.Number("checked", 0) == 1.0);
}

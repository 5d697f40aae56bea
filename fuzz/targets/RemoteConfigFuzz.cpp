// The remote configuration: the first byte picks the data dir's remote_config.json (even) or a
// body fetched from the configured address (odd), the rest is its text. Any content is read or
// refused, and the values answer afterwards.
#include "FuzzTarget.h"

#include "platform/runtime/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkServices.h"

MOTEL_FUZZ_TARGET(RemoteConfig) {
    if (size == 0) return;
    const std::string dir = fuzz::FreshDataDir();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::Runtime runtime;
    runtime.SetAssetsRoot(fuzz::AssetsDir());
    engine::sdk::SdkServices services(runtime);
    engine::sdk::RemoteConfigService& config = services.remoteConfig();
    if (data[0] % 2 == 0) {
        engine::files::AtomicWrite(dir + "/remote_config.json", text);
        MOTEL_FUZZ_CHECK(config.ReadFetchedFile());
    } else {
        config.ReadFetchedBody(text);
    }
    config.Value("adsTimer");
    config.Value("updateMsg");
    config.Value("latestVersion");
}

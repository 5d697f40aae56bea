// The text table, as downloaded or shipped: any bytes give a table or a refusal.
#include "FuzzTarget.h"

#include "platform/runtime/Runtime.h"
#include "ui/localization/LocalizationManager.h"

MOTEL_FUZZ_TARGET(Localization) {
    fuzz::FreshDataDir();
    engine::Runtime runtime;
    runtime.SetAssetsRoot(fuzz::AssetsDir());
    auto* texts = runtime.CreateObject("Localization")->AddComponent<LocalizationManager>();
    texts->SortLanguagesData(std::string(reinterpret_cast<const char*>(data), size), false);
}

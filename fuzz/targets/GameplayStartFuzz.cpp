// The whole gameplay start on a given save file, then a save pass: the game starts whatever
// the file holds, and the file it writes reads back.
#include "FuzzTarget.h"

#include "core/GameController.h"
#include "core/save/SerializationManager.h"
#include "platform/EngineServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Runtime.h"

MOTEL_FUZZ_TARGET(GameplayStart) {
    fuzz::FreshDataDir();
    engine::files::CreateDirectories(SerializationManager::SaveFolder());
    engine::files::AtomicWrite(SerializationManager::FilePath("AllGameData"), std::span<const uint8_t>(data, size));
    {
        engine::Runtime runtime;
        runtime.SetAssetsRoot(fuzz::AssetsDir());
        engine::EngineServices services(runtime);
        engine::HeadlessBackend backend(runtime);
        MOTEL_FUZZ_CHECK(runtime.LoadSceneNow("gameplay"));
        GameController* gc = GameController::instance;
        for (int i = 0; i < 600 && gc && !gc->isDataInitialized; ++i) backend.Step();
        MOTEL_FUZZ_CHECK(gc && gc->isDataInitialized);
        if (!gc || !gc->isDataInitialized) return;
        gc->SaveData(false);
        backend.Advance(2.5);
    }
    std::optional<std::vector<uint8_t>> saved = engine::files::ReadAll(SerializationManager::FilePath("AllGameData"));
    MOTEL_FUZZ_CHECK(saved && engine::nrbf::ReadStringRoot(*saved).has_value());
}

// A scene file: any content loads as far as it is valid, or not at all, and the frames after
// it run. An input that starts with "path:" names the scene instead (a folder, a NUL byte...).
#include "FuzzTarget.h"

#include "platform/EngineServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Runtime.h"

MOTEL_FUZZ_TARGET(Scene) {
    const std::string dir = fuzz::FreshDataDir();
    const std::string path = dir + "/fuzzed_scene.json";
    engine::files::AtomicWrite(path, std::span<const uint8_t>(data, size));
    engine::Runtime runtime;
    runtime.SetAssetsRoot(fuzz::AssetsDir());
    engine::EngineServices services(runtime);
    engine::HeadlessBackend backend(runtime);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    runtime.LoadSceneNow(input.starts_with("path:") ? std::string(input.substr(5)) : path);
    backend.Steps(3);
}

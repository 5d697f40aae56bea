#include "app/PlayScript.h"

#include "platform/runtime/Log.h"

int RunPlayScript(engine::Runtime&, engine::HeadlessBackend&, const std::string& path) {
    engine::Log::Error("Play scripts are not supported yet: " + path);
    return 1;
}

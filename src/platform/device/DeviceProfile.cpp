#include "platform/device/DeviceProfile.h"

#include "platform/json/JsonReader.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// Overlays the members of one settings file; the profile keeps what the file leaves out.
void Overlay(const std::string& path, DeviceProfile& profile) {
    auto text = files::ReadText(path);
    if (!text) return;
    // Exceptions are off, so malformed text gives a discarded value, which fails the object test
    // below just as a top-level array does.
    auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("Device settings file is damaged, ignored: " + path);
        return;
    }
    json::Read(doc, profile);
}

}  // namespace

DeviceProfile Device::Profile() {
    DeviceProfile profile;
    const std::string rel = "/settings/device.json";
    // The assets root belongs to a runtime, so without a current one only the data directory's
    // file counts.
    if (Runtime::HasCurrent()) Overlay(Runtime::Current().AssetsRoot() + rel, profile);
    Overlay(App::PersistentDataPath() + rel, profile);
    return profile;
}

}  // namespace engine

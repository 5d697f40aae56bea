/*
 * Builds the device profile in layers: the struct's defaults, then the settings file under the
 * assets root, then the one in the persistent data directory, so the last file read wins. The
 * codec at the end accepts the graphics type either as a name or as a number.
 */
#include "platform/device/DeviceProfile.h"

#include "platform/json/JsonReader.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

constexpr GraphicsDeviceType kAllTypes[] = {GraphicsDeviceType::Null, GraphicsDeviceType::OpenGLES2,
                                            GraphicsDeviceType::OpenGLES3, GraphicsDeviceType::OpenGLCore,
                                            GraphicsDeviceType::Vulkan};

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

const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::OpenGLES2: return "OpenGLES2";
        case GraphicsDeviceType::OpenGLES3: return "OpenGLES3";
        case GraphicsDeviceType::OpenGLCore: return "OpenGLCore";
        case GraphicsDeviceType::Vulkan: return "Vulkan";
        default: return "Null";
    }
}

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

bool engine::json::Codec<engine::GraphicsDeviceType>::Read(const nlohmann::ordered_json& node,
                                                           engine::GraphicsDeviceType& out) {
    for (GraphicsDeviceType type : kAllTypes) {
        // Names must match exactly; integers match by value, so 4 gives Vulkan, while 9 or 3.0
        // matches nothing and leaves out untouched.
        if (node.is_string() ? node.get_ref<const std::string&>() == GraphicsDeviceTypeName(type)
                             : node.is_number_integer() && node.get<int64_t>() == static_cast<int64_t>(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

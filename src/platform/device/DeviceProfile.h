#pragma once
// What the device reports about itself for the graphics-quality choice: system memory,
// graphics memory (both in MB) and the graphics interface. Headless and desktop read it from
// the settings file "settings/device.json" under the assets root; the same file in the data
// directory overrides the members it names.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json/EnumNames.h"
#include "platform/json/JsonCodec.h"
#include "platform/runtime/Fields.h"

namespace engine {

enum class GraphicsDeviceType { Null = 0, OpenGLES2 = 1, OpenGLES3 = 2, OpenGLCore = 3, Vulkan = 4 };
inline constexpr const char* kGraphicsDeviceTypeNames[] = {"Null", "OpenGLES2", "OpenGLES3", "OpenGLCore", "Vulkan"};

struct DeviceProfile {
    int systemMemorySize = 4096;
    int graphicsMemorySize = 1024;
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::OpenGLCore;
    MOTEL_FIELDS(DeviceProfile, FIELD(systemMemorySize), FIELD(graphicsMemorySize), FIELD(graphicsDeviceType))
};

class Device {
public:
    // The profile from the settings files; a missing or damaged file keeps the defaults above
    // (a damaged one with a warning).
    static DeviceProfile Profile();
};

// The engine's graphics quality level (1 low, 2 medium, 3 high; 0 until something sets it).
class QualitySettings {
public:
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level) { level_ = level; }

private:
    static inline int level_ = 0;
};

}  // namespace engine

template <>
struct engine::json::Codec<engine::GraphicsDeviceType>
    : engine::json::EnumNameCodec<engine::GraphicsDeviceType, engine::kGraphicsDeviceTypeNames> {};

namespace engine {
// The interface's name as settings write it ("OpenGLES2"); "Null" for a value out of range.
inline const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    return json::Codec<GraphicsDeviceType>::Name(type, "Null");
}
}  // namespace engine

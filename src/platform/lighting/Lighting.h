#pragma once
// The scene's lighting as the game swaps it: light maps, the sky material, material colours
// and the material of a text renderer. The headless output keeps what was applied; the desktop
// backend installs one that renders it.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Math.h"

namespace engine {

class GameObject;

// One light-map slot: its directional and colour textures (asset paths, empty for none).
struct LightmapData {
    std::string lightmapDir;
    std::string lightmapColor;
    friend bool operator==(const LightmapData&, const LightmapData&) = default;
    MOTEL_FIELDS(LightmapData, FIELD(lightmapDir), FIELD(lightmapColor))
};

namespace lighting {

class LightingOutput {
public:
    virtual ~LightingOutput() = default;
    // The light maps the scene uses now.
    virtual std::vector<LightmapData> Lightmaps() const = 0;
    virtual void SetLightmaps(const std::vector<LightmapData>& maps) = 0;
    virtual void SetSkybox(const std::string& material) = 0;
    virtual void SetMaterialColor(const std::string& material, const std::string& property, Color color) = 0;
    virtual void SetRendererMaterial(const GameObject& object, const std::string& material) = 0;
};

// Keeps the last value of everything applied (headless runs and tests read it).
class RecordingLightingOutput : public LightingOutput {
public:
    std::vector<LightmapData> Lightmaps() const override { return lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& maps) override { lightmaps = maps; }
    void SetSkybox(const std::string& material) override { skybox = material; }
    void SetMaterialColor(const std::string& material, const std::string& property, Color color) override {
        materialColors[material + "." + property] = color;
    }
    void SetRendererMaterial(const GameObject& object, const std::string& material) override;

    std::vector<LightmapData> lightmaps;
    std::string skybox;
    std::map<std::string, Color> materialColors;           // "material.property" → colour
    std::map<std::string, std::string> rendererMaterials;  // object path → material
    void Clear() { *this = RecordingLightingOutput(); }
};

// The output in use: the recorder unless a backend installed another.
LightingOutput& Output();
// Installs a backend's output; null goes back to the recorder. The caller keeps ownership.
void SetOutput(LightingOutput* output);
RecordingLightingOutput& Recorder();

}  // namespace lighting
}  // namespace engine

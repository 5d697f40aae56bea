#pragma once
// The game clock of the gameplay scene, and the swap between a day and a night lighting set.
#include <string>
#include <vector>

#include "platform/lighting/Lighting.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

// Emission colour of one scene material, parallel to `EnvironmentManager::envObjectMaterials`.
struct ObjectMaterials {
    std::string materialName;  // label
    engine::Color emissionColor;
    MOTEL_FIELDS(ObjectMaterials, FIELD(materialName), FIELD(emissionColor))
};

// Material of one world text, parallel to `EnvironmentManager::textMeshes`.
struct TextMeshMaterials {
    std::string textMeshName;  // label
    std::string meshMaterial;
    MOTEL_FIELDS(TextMeshMaterials, FIELD(textMeshName), FIELD(meshMaterial))
};

// One authored lighting set (element 0 day, element 1 night).
struct EnvLightingData {
    std::string timeStatus;  // label
    std::vector<std::string> lightMapDirs;
    std::vector<std::string> lightMapColors;
    // Built from the scene's light maps and the two texture lists above.
    std::vector<engine::LightmapData> lightMaps;
    std::string skyboxMaterial;
    engine::Color fogColor;  // not applied
    std::vector<ObjectMaterials> objectsEmissionColor;
    std::vector<TextMeshMaterials> textMaterials;
    MOTEL_FIELDS(EnvLightingData, FIELD(timeStatus), FIELD(lightMapDirs), FIELD(lightMapColors), FIELD(lightMaps),
                 FIELD(skyboxMaterial), FIELD(fogColor), FIELD(objectsEmissionColor), FIELD(textMaterials))
};

class EnvironmentManager : public engine::Component {
public:
    static EnvironmentManager* instance;

    enum class CurrentTimeSpan { Day = 0, Night = 1 };

    // Minutes of play per game day; replaced by the gameplay run's value when the clock starts.
    float dayCycleMinute = 1;
    std::vector<EnvLightingData> lightingData;
    std::vector<std::string> envObjectMaterials;
    std::vector<engine::Handle<engine::GameObject>> textMeshes;
    MOTEL_FIELDS(EnvironmentManager, FIELD(dayCycleMinute), FIELD(lightingData), FIELD(envObjectMaterials),
                 FIELD(textMeshes))

    // The clock runs.
    bool startTime = false;
    // The lighting set applied.
    CurrentTimeSpan timeSpan = CurrentTimeSpan::Day;

    // Copies the day length from the gameplay run and starts the clock.
    void StartEnvironmentCycle();
    // Switches to the other lighting set when the value differs from the current one.
    void UpdateTimeSpan(CurrentTimeSpan span);
    // Builds every set's light maps from the scene's current ones, then applies the current set.
    void SetEnvironmentLights();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeMaps();
};

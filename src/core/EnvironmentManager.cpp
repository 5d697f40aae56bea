/*
 * Advances the game clock and swaps lighting sets, as two separate flows. Once
 * StartEnvironmentCycle has run, Update steps the time held in GameController's record and shows
 * it on the HUD. Lighting changes go through ChangeMaps, reached from UpdateTimeSpan or
 * SetEnvironmentLights; the clock itself never switches the set.
 */
#include "core/EnvironmentManager.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

EnvironmentManager* EnvironmentManager::instance = nullptr;

void EnvironmentManager::Awake() { RegisterSingleInstance(this, instance, false); }

void EnvironmentManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void EnvironmentManager::StartEnvironmentCycle() {
    if (GameController::instance) dayCycleMinute = static_cast<float>(GameController::instance->dayCycleMinutes);
    startTime = true;
}

void EnvironmentManager::Update() {
    GameController* run = GameController::instance;
    if (!startTime || !run || !run->gameData) return;
    GameData& clock = *run->gameData;
    // The day length is passed in seconds: 4 minutes gives 240.
    GameController::AdvanceGameClock(clock, engine::Time::deltaTime(), dayCycleMinute * 60.0f);
    Hud::Get().UpdateGameTime(clock.currentTime, clock.currentDay);
}

void EnvironmentManager::UpdateTimeSpan(CurrentTimeSpan span) {
    // Day is the starting value, so asking for Day first applies nothing; SetEnvironmentLights
    // calls ChangeMaps directly for that reason.
    if (span == timeSpan) return;
    timeSpan = span;
    ChangeMaps();
}

void EnvironmentManager::SetEnvironmentLights() {
    const std::vector<engine::LightmapData> sceneMaps = engine::lighting::Output().Lightmaps();
    for (EnvLightingData& set : lightingData) {
        // Each set starts from the scene's maps, so a slot with a missing or empty texture name
        // keeps the scene's texture.
        set.lightMaps = sceneMaps;
        for (size_t j = 0; j < set.lightMaps.size(); ++j) {
            if (j < set.lightMapDirs.size() && !set.lightMapDirs[j].empty())
                set.lightMaps[j].lightmapDir = set.lightMapDirs[j];
            if (j < set.lightMapColors.size() && !set.lightMapColors[j].empty())
                set.lightMaps[j].lightmapColor = set.lightMapColors[j];
        }
    }
    ChangeMaps();
}

void EnvironmentManager::ChangeMaps() {
    size_t index = timeSpan == CurrentTimeSpan::Day ? 0 : 1;
    if (index >= lightingData.size()) {
        // timeSpan has already changed by now, so repeating the same request does not try again.
        engine::Log::Warning("No lighting set " + std::to_string(index) + " authored; lighting unchanged");
        return;
    }
    const EnvLightingData& set = lightingData[index];
    engine::lighting::LightingOutput& out = engine::lighting::Output();
    out.SetLightmaps(set.lightMaps);
    out.SetSkybox(set.skyboxMaterial);
    // The lists pair by index and the shorter one ends the loop: five materials with three colours
    // change three.
    for (size_t i = 0; i < envObjectMaterials.size() && i < set.objectsEmissionColor.size(); ++i)
        out.SetMaterialColor(envObjectMaterials[i], "_EmissionColor", set.objectsEmissionColor[i].emissionColor);
    for (size_t i = 0; i < textMeshes.size() && i < set.textMaterials.size(); ++i)
        if (engine::GameObject* text = textMeshes[i].Get())
            out.SetRendererMaterial(*text, set.textMaterials[i].meshMaterial);
}

MOTEL_REGISTER_COMPONENT(EnvironmentManager);

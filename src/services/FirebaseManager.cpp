#include "services/FirebaseManager.h"

#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::Log;

FirebaseManager* FirebaseManager::instance = nullptr;

void FirebaseManager::Awake() { RegisterSingleInstance(this, instance, true); }

void FirebaseManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void FirebaseManager::InitializeFirebase() {
    if (isInitialized) return;
    Log::Info("Starting Firebase Initialization...");
    isInitialized = true;
    initializationStatus = PluginInitializationStatus::Loaded;
    Log::Info("Firebase Initialized Successfully!");
}

void FirebaseManager::CallFirebasEvent(const std::string& eventName) {
    Log::Info("Analytics event: " + eventName + " (" + eventName + "_prm=1)");
}

void FirebaseManager::CallAdImpressionEvent(const std::string& eventName,
                                            const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "Analytics event: " + eventName + " (";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) line += ", ";
        line += parameters[i].name + "=";
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                line += v;
            else
                line += std::to_string(v);
        }, parameters[i].value);
    }
    Log::Info(line + ")");
}

MOTEL_REGISTER_COMPONENT(FirebaseManager);

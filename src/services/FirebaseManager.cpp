/*
 * Brings analytics up through an asynchronous dependency check and passes game events on to it.
 * InitializeFirebase starts the check, and OnDependencies receives the answer and either marks the
 * component initialised and starts the remote configuration, or goes to Fail. The checking flag
 * spans the time between the two, so that one check runs at a time. Event calls depend on that
 * outcome: with a service present, they are dropped until initialisation has succeeded.
 */
#include "services/FirebaseManager.h"

#include <exception>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/sdk/SdkServices.h"
#include "services/Remoteconfig.h"
#include "services/ServicesHost.h"

using engine::Log;

FirebaseManager* FirebaseManager::instance = nullptr;

namespace {
engine::sdk::Analytics* Sdk() {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->analytics() : nullptr;
}
}  // namespace

void FirebaseManager::Awake() { RegisterSingleInstance(this, instance, true); }

void FirebaseManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void FirebaseManager::InitializeFirebase() {
    // This reads the registered instance's flag, so a start on another copy also does nothing once
    // that one is up.
    if (instance && instance->isInitialized) return;
    if (checking_) {
        Log::Info("Analytics start skipped: a check is already running");
        return;
    }
    try {
        Log::Info("Starting Firebase Initialization...");
        engine::sdk::Analytics* sdk = Sdk();
        if (!sdk) {
            // A runtime without the service stand-ins (a unit test of another part): events
            // go to the log only.
            Log::Info("Firebase Initialized Successfully! (no analytics service: events go to the log)");
            isInitialized = true;
            initializationStatus = PluginInitializationStatus::Loaded;
            return;
        }
        // Set before the call, so that an answer arriving at any moment finds the flag set and
        // clears it.
        checking_ = true;
        initializationStatus = PluginInitializationStatus::Loading;
        // The answer may come after this component is destroyed; the handle then yields null and
        // the answer is ignored.
        engine::Handle<FirebaseManager> self(this);
        sdk->CheckDependencies([self](const std::string& status, const std::string& fault) {
            if (FirebaseManager* f = self.Get()) f->OnDependencies(status, fault);
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception occured:") + e.what());
        // Failed, not left checking: the next start may try again.
        checking_ = false;
        Fail();
    }
}

void FirebaseManager::OnDependencies(const std::string& status, const std::string& fault) {
    // Cleared before any outcome is looked at, so that every failure path leaves a retry possible.
    checking_ = false;
    if (!fault.empty()) {
        Log::Error("Firebase dependencies failed: " + fault);
        Fail();
        return;
    }
    Log::Info("Firebase Dependency Status: " + status);
    // Only the exact text "Available" counts as success; any other status fails even without a
    // fault.
    if (status != "Available") {
        Log::Error("Firebase dependencies are not met: " + status);
        Fail();
        return;
    }
    Log::Info("Firebase Initialized Successfully!");
    isInitialized = true;
    initializationStatus = PluginInitializationStatus::Loaded;
    if (Remoteconfig::instance) Remoteconfig::instance->InitializeRemoteConfig();
}

// Failed makes GetFirebaseResponse true, so code polling it stops waiting although no analytics is
// up. isInitialized stays false, so a later InitializeFirebase gets past its first test.
void FirebaseManager::Fail() {
    Log::Warning("Firebase Initialization Failed. Loading defaults...");
    initializationStatus = PluginInitializationStatus::Failed;
    ServicesHost::Get().EnableLoadingScreen(false, "");
}

void FirebaseManager::CallFirebasEvent(const std::string& eventName) {
    // "NoInternet", for example, is sent with the single parameter "NoInternet_prm" = 1.
    CallAdImpressionEvent(eventName, {{eventName + "_prm", int64_t{1}}});
}

void FirebaseManager::CallAdImpressionEvent(const std::string& eventName,
                                            const std::vector<AnalyticsParameter>& parameters) {
    engine::sdk::Analytics* sdk = Sdk();
    if (!sdk) {
        LogOnly(eventName, parameters);
        return;
    }
    // Dropped, not queued, until analytics is up.
    if (isInitialized) sdk->LogEvent(eventName, parameters);
}

void FirebaseManager::LogOnly(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "Analytics event: " + eventName + " (";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) line += ", ";
        line += parameters[i].name + "=";
        // The value is a variant, and the branch must be chosen at compile time because
        // std::to_string does not take a string. An event "NoInternet" becomes "Analytics event:
        // NoInternet (NoInternet_prm=1)".
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    line += v;
                else
                    line += std::to_string(v);
            },
            parameters[i].value);
    }
    Log::Info(line + ")");
}

MOTEL_REGISTER_COMPONENT(FirebaseManager);

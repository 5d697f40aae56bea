/*
 * Fetches the remote settings once and hands checked values to the ads, connectivity, store,
 * update prompt and game services. InitializeRemoteConfig starts a routine that sets defaults,
 * fetches and activates, in that order and under one time limit. It ends in exactly one of two
 * ways: OnDataFetched reads and checks each key, while OnInitializationFailed applies fixed
 * fallbacks. Both set the finished flag first. A receiver that is not registered at that moment is
 * skipped.
 */
#include "services/Remoteconfig.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkServices.h"
#include "services/Checkforupdate.h"
#include "services/InternetConnectivity.h"
#include "services/ServicesHost.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"

using engine::Log;
using engine::sdk::RemoteConfigService;

Remoteconfig* Remoteconfig::instance = nullptr;

namespace {

RemoteConfigService* Service() {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->remoteConfig() : nullptr;
}

// Unscaled time, so pausing or slowing the game does not stretch the time limit.
double RealNow() { return engine::Runtime::Current().time().unscaledTime; }

// The remote integer `key` when it is a whole number in [low, high]; otherwise the default,
// with a warning: a negative timer or an absurd amount must not reach the game.
int CheckedInt(const std::string& key, int low, int high, int fallback) {
    // Without a service the value is null, which fails the integer test and leads to the fallback.
    nlohmann::ordered_json v = Service() ? Service()->Value(key) : nullptr;
    // Text such as "30" and fractions such as 30.5 are refused. The range is tested on the long
    // long, before the cast, so 5000000000 is rejected instead of wrapping. An adsTimer of 5 lies
    // below its minimum of 10 and becomes 180.
    if (v.is_number_integer()) {
        long long n = v.get<long long>();
        if (n >= low && n <= high) return static_cast<int>(n);
    }
    Log::Warning("Remote value " + key + " = " + v.dump() + " is out of range; " + std::to_string(fallback) +
                 " is used");
    return fallback;
}

// Anything but a string gives an empty text, so callers cannot tell a missing key from an empty
// one.
std::string Text(const std::string& key) {
    nlohmann::ordered_json v = Service() ? Service()->Value(key) : nullptr;
    return v.is_string() ? v.get<std::string>() : "";
}

}  // namespace

void Remoteconfig::Awake() {
    // It sits on the persistent managers' object: a later copy of that object goes at once, and
    // must not take the registration from the one that stays (a later analytics start would find
    // no remote configuration to start).
    if (!instance) instance = this;
}

void Remoteconfig::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Remoteconfig::InitializeRemoteConfig() {
    Log::Info("Starting Remote Config Initialization...");
    // The flag is never reset here, so later calls do nothing, even after a failed first attempt.
    if (started_) return;
    started_ = true;
    StartRoutine(InitializeWithTimeout(10));
}

bool Remoteconfig::TimeExpired(float startTime, float timeoutDuration) const {
    return RealNow() - startTime > timeoutDuration;
}

// The limit covers the whole sequence: with 10 s, defaults taking 2 s and a fetch taking 7 s leave
// 1 s for activation.
engine::Routine Remoteconfig::InitializeWithTimeout(float timeoutDuration) {
    RemoteConfigService* service = Service();
    const float start = static_cast<float>(RealNow());
    Log::Info("Setting default RemoteConfig values...");
    if (!service) {
        Log::Error("RemoteConfig: Failed to set defaults. Loading default values.");
        OnInitializationFailed();
        co_return;
    }
    // These live in the routine's own frame, which keeps them valid across its waits; the step
    // below captures them by reference. The "nan" versions cannot be parsed, so an unchanged
    // default never raises an update panel.
    nlohmann::ordered_json defaults = {{"mediation", 0},
                                       {"adsTimer", 180},
                                       {"deliveryMode", 0},
                                       {"requiredVersion", "nan"},
                                       {"latestVersion", "nan"},
                                       {"updateMsg", "nan"},
                                       {"connectivity", 1},
                                       {"rvAmount", 40},
                                       {"theifPercentage", 5},
                                       {"theifMinAmount", 50},
                                       {"rTDBRecordLimit", 30},
                                       {"tournament_end_date", "nan"},
                                       {"tournamentEnabled", false},
                                       {"rewardDelivered", false},
                                       {"showOrliskPromo", -1},
                                       {"showPembrikPromo", -1},
                                       {"customNotificationMsg", ""},
                                       {"interstitialDelay", 100}};
    // The three steps in order, each with the error that ends the routine and the line that
    // leads to the next; one start time bounds all their waits together.
    struct Step {
        std::function<RemoteConfigService::TaskPtr()> begin;
        const char* failure;
        const char* next;
    };
    // Each task is wrapped in a function so that it begins only when its turn comes, after the
    // step before it has succeeded.
    const Step steps[] = {
        {[&] { return service->SetDefaults(defaults); },
         "RemoteConfig: Failed to set defaults. Loading default values.",
         "RemoteConfig: Defaults set successfully. Fetching data..."},
        {[&] { return service->Fetch(); }, "RemoteConfig: Fetch failed or timed out. Using default values.",
         "RemoteConfig: Fetch successful. Activating data..."},
        {[&] { return service->Activate(); }, "RemoteConfig: Activation failed. Using default values.", nullptr},
    };
    for (const Step& step : steps) {
        RemoteConfigService::TaskPtr task = step.begin();
        while (!task->completed && !TimeExpired(start, timeoutDuration)) co_await engine::NextFrame{};
        // Reached with the task either done or out of time; both a timeout and a fault end the
        // routine with the fallbacks.
        if (!task->completed || task->faulted) {
            Log::Error(step.failure);
            OnInitializationFailed();
            co_return;
        }
        if (step.next) Log::Info(step.next);
    }
    Log::Info("RemoteConfig: Data successfully activated!");
    OnDataFetched();
}

void Remoteconfig::OnDataFetched() {
    finished = true;
    Log::Info("_____Remote Config Data Arrived Successfully_____");
    // The mediation choice goes out first, before the other values are read.
    int mediation = CheckedInt(mediationFieldName, 0, 10, 0);
    Log::Info("Remote mediation: " + std::to_string(mediation));
    if (AdsMediationManager::instance) AdsMediationManager::instance->InitializeMediationAds(mediation);
    RemoteGameValues values;
    values.adsTimer = CheckedInt(adsTimerFieldName, 10, 3600, 180);
    values.interstitialDelay = CheckedInt(interstitialAdDelay, 0, 3600, 100);
    values.deliveryMode = CheckedInt(deliveryModeName, 0, 10, 0);
    // The key is read only when there is a receiver, so a bad value gives no warning without one.
    // The same holds for the cash price below.
    if (InternetConnectivity::instance)
        InternetConnectivity::instance->UpateConnectivityCheckStatus(CheckedInt(connectivity, 0, 1, 1));
    if (StoreManager::instance) StoreManager::instance->OnUpdateRVCashPrice(CheckedInt(rvCashAmount, 1, 100000, 40));
    // A percentage of the cash: 0..100, and never a zero divisor downstream.
    values.theftPercent = CheckedInt(theifPercentage, 0, 100, 5);
    values.minimumTheftAmount = CheckedInt(theifMinAmount, 0, 1000000, 50);
    nlohmann::ordered_json delivered = Service() ? Service()->Value(rewardDelivered) : nullptr;
    // Only a real JSON true counts; 1 or "true" is taken as not delivered.
    values.rewardDelivered = delivered.is_boolean() && delivered.get<bool>();
    // After the nine keys: the update prompt's message and versions and the notification,
    // which nothing else hands on. A message left at its "nan" default keeps the panel's own.
    std::string message = Text(updatepanelmessage);
    // Set before the versions are handed over below, because the update check waits for those and
    // then shows this text.
    if (Checkforupdate::instance && !message.empty() && message != "nan")
        Checkforupdate::instance->updatePanelTextString = message;
    values.requiredVersion = Text(requiredVersion);
    values.latestVersion = Text(latestVersion);
    values.customNotification = Text(customNotificationMsg);
    // The second argument tells the two endings apart: false for fetched values, true for the
    // fallbacks.
    ServicesHost::Get().ApplyRemoteGameValues(values, false);
}

// Shared by every failed step and by a missing service, so all of them end with the same settings.
void Remoteconfig::OnInitializationFailed() {
    finished = true;
    Log::Warning("RemoteConfig: Initialization failed. Falling back to defaults.");
    ServicesHost::Get().EnableLoadingScreen(false, "Using Default Settings");
    ApplyDefaultValues();
}

void Remoteconfig::ApplyDefaultValues() {
    if (AdsMediationManager::instance) AdsMediationManager::instance->InitializeMediationAds(0);
    RemoteGameValues values;
    // "nan" instead of an empty text: the update check waits as long as a version is empty,
    // whereas an unreadable one ends it without a panel.
    values.requiredVersion = "nan";
    values.latestVersion = "nan";
    ServicesHost::Get().ApplyRemoteGameValues(values, true);
    if (Checkforupdate::instance) Checkforupdate::instance->updatePanelTextString = "nan";
    // 0 keeps the offline overlay hidden; the connectivity loop goes on probing.
    if (InternetConnectivity::instance) InternetConnectivity::instance->UpateConnectivityCheckStatus(0);
    if (StoreManager::instance) StoreManager::instance->OnUpdateRVCashPrice(300);
}

MOTEL_REGISTER_COMPONENT(Remoteconfig);

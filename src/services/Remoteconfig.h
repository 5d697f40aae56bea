#pragma once
// Reads the game's tuning values from the remote configuration once per process: registers
// the defaults, fetches, activates and hands the values on, all within 10 s of real time;
// any failure or the time limit applies the fixed fallback set instead.
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class Remoteconfig : public engine::Component {
public:
    static Remoteconfig* instance;

    std::string mediationFieldName = "mediation";
    std::string adsTimerFieldName = "adsTimer";
    std::string interstitialAdDelay = "interstitialDelay";
    std::string deliveryModeName = "deliveryMode";
    std::string connectivity = "connectivity";
    std::string rvCashAmount = "rvAmount";
    std::string theifPercentage = "theifPercentage";
    std::string theifMinAmount = "theifMinAmount";
    std::string rewardDelivered = "rewardDelivered";
    std::string requiredVersion = "requiredVersion";
    std::string latestVersion = "latestVersion";
    std::string updatepanelmessage = "updateMsg";
    std::string rTDBRecordLimit = "rTDBRecordLimit";
    std::string tournament_end_date = "tournament_end_date";
    std::string tournamentEnabled = "tournamentEnabled";
    std::string showOrliskPromo = "showOrliskPromo";
    std::string showPembrikPromo = "showPembrikPromo";
    std::string customNotificationMsg = "customNotificationMsg";

    // The routine has run (applied or fell back) in this process.
    bool finished = false;

    void InitializeRemoteConfig();
    engine::Routine InitializeWithTimeout(float timeoutDuration);
    bool TimeExpired(float startTime, float timeoutDuration) const;
    void OnDataFetched();
    void OnInitializationFailed();
    void ApplyDefaultValues();

    void Awake() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

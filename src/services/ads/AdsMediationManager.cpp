#include "services/ads/AdsMediationManager.h"

#include "platform/runtime/SingleInstance.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

AdsMediationManager* AdsMediationManager::instance = nullptr;

void AdsMediationManager::Awake() { RegisterSingleInstance(this, instance, true); }

void AdsMediationManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void AdsMediationManager::Update() {
    if (rvCoolDownTimer > 0) rvCoolDownTimer = std::max(0.0f, rvCoolDownTimer - engine::Time::deltaTime());
}

void AdsMediationManager::InitializeMediationAds(int mediation) {
    mediationToUse = mediation;
    engine::Log::Info("Initializing Ads:  " + std::to_string(mediation));
}

void AdsMediationManager::ShowRewardedVideo(RewardedVieoResponse, RewardedVieoResponse failure) {
    if (rvCoolDownTimer > 0) {
        if (failure)
            failure("You Are On Cooldown Time! \n Rewarded Video Will Be Available In " + GetCoolDownTime());
        return;
    }
    // No network is wired in yet, so no rewarded ad is ever ready.
    if (failure) failure("Ad Not Available!");
}

std::string AdsMediationManager::GetCoolDownTime() const {
    int s = static_cast<int>(std::floor(rvCoolDownTimer));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

MOTEL_REGISTER_COMPONENT(AdsMediationManager);

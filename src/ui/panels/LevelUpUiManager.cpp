/*
 * Pays the reward for the level just reached and can pay the same amounts once more after a
 * rewarded video. ShowLevelUpPanel opens the panel and has SetDataOnLevelUp work out, show and
 * credit the reward, which then stays in currancyEarned and blitzEarned. OnDoubleLevelUpReward
 * requests the video, and its callbacks end in OnAdSuccess, which credits the kept amounts again,
 * or in OnAdFailed, which lets the player retry. SetDataOnLevelUp therefore has to run before a
 * doubling, or zeros are credited.
 */
#include "ui/panels/LevelUpUiManager.h"

#include "core/LevelManager.h"
#include "core/PlayerDataManager.h"
#include "core/Saturate.h"
#include "platform/fx/ParticleBurst.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/UIController.h"

LevelUpUiManager* LevelUpUiManager::Instance = nullptr;

namespace {

// The two instances are checked separately, so the player's data is still credited when no UI
// exists.
void Credit(int cash, int blitz) {
    if (PlayerDataManager::instance) {
        PlayerDataManager::instance->UpdateCash(cash);
        PlayerDataManager::instance->UpdateBlitz(blitz);
    }
    if (UIController::instance) {
        UIController::instance->UpdateBlitz(blitz);
        UIController::instance->UpdateCurrency(cash);
    }
}
}  // namespace

void LevelUpUiManager::Awake() {
    Instance = this;
    LevelUpPanel::Install(this);
}

void LevelUpUiManager::OnDestroy() {
    LevelUpPanel::Uninstall(this);
    // An instance that has already been replaced must not clear its successor's pointer.
    if (Instance == this) Instance = nullptr;
}

void LevelUpUiManager::ShowLevelUpPanel() {
    Show(levelUpPanel, true);
    if (LevelManager::Instance) LevelManager::Instance->PlayLevelUpSound();
    SetDataOnLevelUp();
    PlayCelebration();
    Invoke("ShowNoThankx", 2.0f);
}

void LevelUpUiManager::SetDataOnLevelUp() {
    // A successful doubling leaves the button off, so each new level has to turn it on again.
    SetDoubleRewardInteractable(true);
    int level = PlayerDataManager::instance ? PlayerDataManager::instance->playerData->playerLevel : 1;
    if (currentLevelupText) currentLevelupText->text = "LEVEL " + std::to_string(level);
    int cash = 0, blitz = 0;
    const auto* levels = LevelManager::Instance ? &LevelManager::Instance->levels : nullptr;
    // The table's last entry is never used: past it the rule gives the reward.
    if (levels && level >= 1 && level < static_cast<int>(levels->size())) {
        // Level 1 reads entry 0. With ten entries, levels 1 to 9 use the table and level 10 gets
        // the rule's 10 * 10 - 10 = 90 cash and 10 blitz.
        cash = (*levels)[level - 1].cashReward;
        blitz = (*levels)[level - 1].blitzReward;
    } else {
        // Widened to 64 bits before multiplying, so a huge level saturates instead of overflowing
        // int.
        cash = SaturateToInt(10 * int64_t{level} - 10);
        blitz = level;
    }
    ShowReward(cash, blitz);
    Credit(cash, blitz);
    currancyEarned = cash;
    blitzEarned = blitz;
}

void LevelUpUiManager::HideLevelUpPanel() {
    Show(levelUpPanel, false);
    if (UIController::instance) UIController::instance->UpdateLevelAndXPBar();
    Show(noThankxButton, false);
}

void LevelUpUiManager::OnDoubleLevelUpReward() {
    // Stays off while the video is pending, so a second press cannot request another one.
    SetDoubleRewardInteractable(false);
    if (!AdsMediationManager::instance) {
        OnAdFailed("Ad Not Available!");
        return;
    }
    // The callbacks may arrive after this component is destroyed; the handle then yields null and
    // they do nothing, where a captured pointer would dangle.
    engine::Handle<LevelUpUiManager> self = this;
    AdsMediationManager::instance->ShowRewardedVideo(
        [self](const std::string& msg) {
            if (auto* m = self.Get()) m->OnAdSuccess(msg);
        },
        [self](const std::string& msg) {
            if (auto* m = self.Get()) m->OnAdFailed(msg);
        });
}

void LevelUpUiManager::OnAdSuccess(const std::string&) {
    if (UIController::instance) UIController::instance->DisplayInstructions("2x Reward Has been Aded");
    Credit(currancyEarned, blitzEarned);
    ShowReward(currancyEarned, blitzEarned);
    HideLevelUpPanel();
}

void LevelUpUiManager::OnAdFailed(const std::string& msg) {
    SetDoubleRewardInteractable(true);
    if (UIController::instance) UIController::instance->DisplayInstructions(msg);
}

void LevelUpUiManager::ShowNoThankx() { Show(noThankxButton, true); }

void LevelUpUiManager::PlayCelebration() {
    engine::GameObject* vfx = levelUpVFX.Get();
    if (!vfx) return;
    auto play = [](engine::Transform* t) {
        if (auto* burst = t->gameObject().GetComponent<engine::fx::ParticleBurst>()) burst->Play();
    };
    // Its first two children and their first children carry the effects.
    for (int i = 0; i < 2 && i < vfx->transform().childCount(); ++i) {
        engine::Transform* child = vfx->transform().GetChild(i);
        play(child);
        if (child->childCount() > 0) play(child->GetChild(0));
    }
}

void LevelUpUiManager::ShowReward(int cash, int blitz) {
    if (BlitzRewardText) BlitzRewardText->text = std::to_string(blitz);
    if (CashRewardText) CashRewardText->text = "$" + std::to_string(cash);
}

void LevelUpUiManager::SetDoubleRewardInteractable(bool interactable) {
    if (doubleRewardButton) doubleRewardButton->interactable = interactable;
}

MOTEL_REGISTER_COMPONENT(LevelUpUiManager, MOTEL_METHOD(LevelUpUiManager, ShowNoThankx),
                         MOTEL_METHOD(LevelUpUiManager, HideLevelUpPanel),
                         MOTEL_METHOD(LevelUpUiManager, OnDoubleLevelUpReward));

#include "ui/UIController.h"

#include "core/LevelManager.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

UIController* UIController::instance = nullptr;

void UIController::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void UIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine UIController::InitializeUIController() { co_return; }

void UIController::UpdateAdsTimer(int remaining) { adsTimerShown = remaining; }

void UIController::EnableSavingProgressNotification(bool show) { savingNoticeVisible = show; }

void UIController::UpdateSavingProgressText(const std::string& msg, GameController::SavingMsgType type) {
    savingNoticeText = msg;
    savingNoticeType = type;
}

void UIController::UpdateCurrency(int) {}

void UIController::UpdateBlitz(int) {}

// The 1 s gain animation comes with the HUD; the check follows at once until then.
void UIController::UpdateXP(int, bool) {
    if (LevelManager::Instance) LevelManager::Instance->CheckForLevelUp();
}

void UIController::UpdateGameTime(float, int) {}

MOTEL_REGISTER_COMPONENT(UIController);

#pragma once
#include <string>

#include "core/GameController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

// The HUD hub of the gameplay scene.
class UIController : public engine::Component {
public:
    static UIController* instance;

    // Builds the HUD panels (a routine of the gameplay start-up).
    engine::Routine InitializeUIController();
    // The interstitial countdown: -1 hides it.
    void UpdateAdsTimer(int remaining);
    void EnableSavingProgressNotification(bool show);
    void UpdateSavingProgressText(const std::string& msg, GameController::SavingMsgType type);
    void UpdateCurrency(int change);
    void UpdateBlitz(int change);
    // Animates an XP gain, then refreshes the level bar and runs the level check.
    void UpdateXP(int gain, bool useBooster);
    void UpdateLevelAndXPBar() {}
    // Refreshes an open PC tab after a level-up.
    void OnUpdateLevel() {}
    // The instruction banner (shown unchanged, hidden 3 s later).
    void DisplayInstructions(const std::string& text) { instructionShown = text; }
    void UpdateGameTime(float time, int day);

    // What the HUD shows now (read by tests until the widgets exist).
    int adsTimerShown = -1;
    bool savingNoticeVisible = false;
    std::string savingNoticeText;
    std::string instructionShown;
    GameController::SavingMsgType savingNoticeType = GameController::SavingMsgType::InProgress;

    void Awake() override;
    void OnDestroy() override;
};

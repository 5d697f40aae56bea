#pragma once
// The level-up panel: credits the new level's cash and blitz reward and offers to double it
// with a rewarded video.
#include <string>

#include "core/LevelUpPanel.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelUpUiManager : public engine::Component, public LevelUpPanel {
public:
    static LevelUpUiManager* Instance;

    engine::Handle<engine::GameObject> levelUpPanel;
    engine::Handle<engine::GameObject> noThankxButton;
    engine::Handle<engine::GameObject> levelUpVFX;
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::ui::Text> currentLevelupText;
    engine::Handle<engine::ui::Text> BlitzRewardText;
    engine::Handle<engine::ui::Text> CashRewardText;
    engine::Handle<engine::ui::Button> doubleRewardButton;
    MOTEL_FIELDS(LevelUpUiManager, FIELD(levelUpPanel), FIELD(noThankxButton), FIELD(levelUpVFX), FIELD(canvas),
                 FIELD(currentLevelupText), FIELD(BlitzRewardText), FIELD(CashRewardText), FIELD(doubleRewardButton))

    // The reward just credited, kept for the doubling.
    int currancyEarned = 0;
    int blitzEarned = 0;

    void ShowLevelUpPanel() override;
    // Shows and credits the reward of the level just reached.
    void SetDataOnLevelUp();
    void HideLevelUpPanel();
    void OnDoubleLevelUpReward();
    void OnAdSuccess(const std::string& msg);
    void OnAdFailed(const std::string& msg);
    void ShowNoThankx();

private:
    void ShowReward(int cash, int blitz);
    void PlayCelebration();
    void SetDoubleRewardInteractable(bool interactable);

    void Awake() override;
    void OnDestroy() override;
};

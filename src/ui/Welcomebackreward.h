#pragma once
// The menu's reward for coming back: after 5 minutes away a welcome-back reward, after 6 hours
// an offline reward, each unlocked by rewarded videos. The moment of leaving lives in the player
// record; at most one panel shows per run of the game. Its messages use the main menu's
// response box.
#include <optional>
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Welcomebackreward : public engine::Component {
public:
    static Welcomebackreward* instance;

    enum class RewardType { None = 0, WelcomeBack = 1, Offline = 2 };

    // Drawn when the component starts, from the ranges below (maximum excluded).
    int offlineRewardQuantity = 0;
    int welcomeBackRewardQuantity = 0;
    int welcomeBackRewardMinLimit = 0;
    int welcomeBackRewardMaxLimit = 0;
    int offlineRewardMinLimit = 0;
    int offlineRewardMaxLimit = 0;
    // Rewarded videos to watch for each reward.
    int adtoWatchWelcomeBack = 1;
    int adtoWatchOffline = 1;
    // One panel serves both rewards.
    engine::Handle<engine::ui::Image> welcomeBacPanel;
    engine::Handle<engine::ui::Text> welcomeBackPanelHeading;
    engine::Handle<engine::ui::Text> welcomeBackPanelRewardQuantity;
    engine::Handle<engine::ui::Text> adtoWatchQuantity;
    // Shown 2 s after the panel.
    engine::Handle<engine::GameObject> closebutton;
    MOTEL_FIELDS(Welcomebackreward, FIELD(offlineRewardQuantity), FIELD(welcomeBackRewardQuantity),
                 FIELD(welcomeBackRewardMinLimit), FIELD(welcomeBackRewardMaxLimit), FIELD(offlineRewardMinLimit),
                 FIELD(offlineRewardMaxLimit), FIELD(adtoWatchWelcomeBack), FIELD(adtoWatchOffline),
                 FIELD(welcomeBacPanel), FIELD(welcomeBackPanelHeading), FIELD(welcomeBackPanelRewardQuantity),
                 FIELD(adtoWatchQuantity), FIELD(closebutton))

    // Videos watched so far for the reward on screen.
    int totalAdWatched = 0;
    RewardType rewardType = RewardType::None;

    // Measures the time away and shows a panel; the menu runs it once its start-up is done.
    void CheckForRewardPanel();
    // The moment of leaving becomes now, and the menu's copy of the player record is written.
    void SaveUTC();
    void ShowWelcomeRewardPanel();
    void ShowOfflineRewardPanel();
    // Hides the panel and stores the moment.
    void HideWelcomeBackPanel();
    // The panel's buttons.
    void OnWatchAdClick();
    void closeFirebaseWelcomebackPanel();
    // The rewarded video's answers.
    void OnWatchSuccessRV(const std::string& message);
    void OnWatchFailureRV(const std::string& message);
    void DisableRvResponseText();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void ShowPanel(RewardType type);
    bool PanelShown() const;
    int RequiredVideos() const { return rewardType == RewardType::Offline ? adtoWatchOffline : adtoWatchWelcomeBack; }
    int RewardAmount() const {
        return rewardType == RewardType::Offline ? offlineRewardQuantity : welcomeBackRewardQuantity;
    }
    // The event of a moment: its offline name for the offline reward, else its welcome-back name.
    void SendEvent(const char* welcomeBack, const char* offline) const;
    engine::Routine ShowCloseButtonLater();
};

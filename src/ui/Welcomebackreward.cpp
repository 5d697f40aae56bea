/*
 * Turns the time since the player left into a reward panel, and pays the reward once enough
 * rewarded videos have finished. SaveUTC stamps the moment of leaving in the player record;
 * CheckForRewardPanel measures from that stamp, picks the reward and stamps again. ShowPanel sets
 * rewardType, from which the amount, the video count and the event names follow. OnWatchAdClick
 * starts a video whose answer comes back through OnWatchSuccessRV or OnWatchFailureRV, and the
 * last success pays, refreshes the menu and hides the panel.
 */
#include "ui/Welcomebackreward.h"

#include "core/AwayMoment.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WallClock.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/MainMenu.h"
#include "ui/localization/LocalizeText.h"

using engine::Log;

Welcomebackreward* Welcomebackreward::instance = nullptr;

namespace {
constexpr double kWelcomeBackMinutes = 5;
constexpr double kOfflineHours = 6;
constexpr float kCloseButtonDelay = 2;

// Null both when there is no manager and when it holds no record, so callers need a single test.
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->text = value;
}
}  // namespace

void Welcomebackreward::Awake() { instance = this; }

void Welcomebackreward::OnDestroy() {
    // If another instance has taken over in Awake, destroying this one must not clear its pointer.
    if (instance == this) instance = nullptr;
}

void Welcomebackreward::Start() {
    // Drawn once, so the amount on the panel is the amount paid later. This has to run before a
    // panel opens, which would otherwise show whatever the fields hold.
    offlineRewardQuantity = engine::Random::Range(offlineRewardMinLimit, offlineRewardMaxLimit);
    welcomeBackRewardQuantity = engine::Random::Range(welcomeBackRewardMinLimit, welcomeBackRewardMaxLimit);
}

void Welcomebackreward::OnApplicationPause(bool paused) {
    // Resuming leaves the stamp alone, since stamping then would wipe out the time away.
    if (paused) SaveUTC();
}

void Welcomebackreward::SaveUTC() {
    PlayerData* p = Player();
    if (!p) return;
    AwayMoment::StampNow(*p);
    // In the menu the durable player record is its menu copy: written now, with any cash just paid.
    GameManager* game = GameManager::instance;
    // Both load flags must be set before writing, so that a record still being loaded does not
    // replace the saved one.
    if (game && !GameController::instance && game->isDataLoaded && PlayerDataManager::instance->isDataInitialized)
        game->SaveMainMenuData();
}

void Welcomebackreward::CheckForRewardPanel() {
    GameManager* game = GameManager::instance;
    PlayerData* p = Player();
    if (!game || !p) {
        Log::Warning("Welcome-back check: no game manager or player record");
        return;
    }
    // Set by ShowPanel; once it is set, a later check neither opens a panel nor moves the stamp.
    if (game->welcomeBackRewardDisplayed) return;
    const std::optional<std::string>& stored = p->utcforwelcomebackreward;
    std::optional<double> minutes =
        AwayMoment::MinutesAway(stored, engine::WallClock::UtcTicks(), engine::WallClock::LocalOffsetTicks());
    if (!minutes) {
        // Nothing usable is stored: the measurement starts now.
        if (stored && !stored->empty())
            Log::Warning("The moment of leaving \"" + *stored + "\" is not a moment before now; measuring from now");
        SaveUTC();
        return;
    }
    const double hours = *minutes / 60;
    Log::Info("Time diffrence in Hours:" + std::to_string(hours) + "Hours");
    Log::Info("Time diffrence in Minutes:" + std::to_string(*minutes) + "Minutes");
    // The longer limit is tested first because a long absence passes both: 400 minutes is 6.67
    // hours and gives the offline reward, 90 minutes gives the welcome-back one. After 3 minutes
    // neither applies, and the early return keeps the old stamp, so the next check still measures
    // from the same moment.
    if (hours >= kOfflineHours)
        ShowOfflineRewardPanel();
    else if (*minutes >= kWelcomeBackMinutes)
        ShowWelcomeRewardPanel();
    else
        return;
    // Uses up the absence just rewarded, so it is not measured again.
    SaveUTC();
}

void Welcomebackreward::ShowWelcomeRewardPanel() { ShowPanel(RewardType::WelcomeBack); }

void Welcomebackreward::ShowOfflineRewardPanel() { ShowPanel(RewardType::Offline); }

void Welcomebackreward::ShowPanel(RewardType type) {
    // Must come before RewardAmount and RequiredVideos below, which both choose by this field.
    rewardType = type;
    totalAdWatched = 0;
    const bool offline = type == RewardType::Offline;
    if (GameManager::instance) GameManager::instance->CallFireBase(offline ? "offlinerewardshow" : "welcomerewardshow");
    if (engine::ui::Image* panel = welcomeBacPanel.Get()) panel->gameObject().SetActive(true);
    ShowLocalizedText(welcomeBackPanelHeading.Get(), offline ? "Offline Reward" : "Welcome Back");
    SetText(welcomeBackPanelRewardQuantity, "$" + std::to_string(RewardAmount()));
    SetText(adtoWatchQuantity, std::to_string(RequiredVideos()));
    if (engine::GameObject* close = closebutton.Get()) close->SetActive(false);
    StartRoutine(ShowCloseButtonLater());
    if (GameManager::instance) GameManager::instance->welcomeBackRewardDisplayed = true;
}

engine::Routine Welcomebackreward::ShowCloseButtonLater() {
    co_await engine::WaitSeconds{kCloseButtonDelay};
    // The handle is resolved after the wait, as the button may have gone in the meantime.
    if (engine::GameObject* close = closebutton.Get()) close->SetActive(true);
}

bool Welcomebackreward::PanelShown() const {
    const engine::ui::Image* panel = welcomeBacPanel.Get();
    return panel && panel->gameObject().activeSelf();
}

// rewardType is left as it is, so an event sent after hiding still gets the right name.
void Welcomebackreward::HideWelcomeBackPanel() {
    if (engine::ui::Image* panel = welcomeBacPanel.Get()) panel->gameObject().SetActive(false);
    SaveUTC();
}

void Welcomebackreward::SendEvent(const char* welcomeBack, const char* offline) const {
    if (GameManager::instance)
        GameManager::instance->CallFireBase(rewardType == RewardType::Offline ? offline : welcomeBack);
}

void Welcomebackreward::OnWatchAdClick() {
    SendEvent("watchadclickwelcome", "watchadclickoffine");
    if (!AdsMediationManager::instance) {
        OnWatchFailureRV("Ad not Available!");
        return;
    }
    // The component can be destroyed while the video plays, so the callbacks hold a handle and do
    // nothing if it no longer resolves; a raw pointer would dangle.
    engine::Handle<Welcomebackreward> self(this);
    AdsMediationManager::instance->ShowRewardedVideo(
        [self](const std::string& message) {
            if (Welcomebackreward* reward = self.Get()) reward->OnWatchSuccessRV(message);
        },
        [self](const std::string& message) {
            if (Welcomebackreward* reward = self.Get()) reward->OnWatchFailureRV(message);
        });
}

void Welcomebackreward::OnWatchSuccessRV(const std::string& message) {
    // A video that ends after the panel was closed or paid counts for nothing.
    if (!PanelShown()) {
        Log::Warning("A welcome-back video ended with no reward on screen; nothing is paid");
        return;
    }
    ++totalAdWatched;
    const int required = RequiredVideos();
    // With 3 videos required, the first leaves 2 on the label, the second leaves 1, and the third
    // falls through to the payment.
    if (totalAdWatched < required) {
        SetText(adtoWatchQuantity, std::to_string(required - totalAdWatched));
        return;
    }
    // Cash changes before the label is refreshed and before hiding saves the record, since both
    // read the new balance.
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(RewardAmount());
    if (MainMenu* menu = MainMenu::instance) {
        // As the menu's video cash shows it: the plain number.
        if (engine::ui::Text* cash = menu->CashText.Get(); cash && Player())
            cash->text = std::to_string(Player()->playerCash);
        menu->DisplayResponseText(message);
    }
    // Hiding stores the moment and writes it with the cash, at once.
    HideWelcomeBackPanel();
    SendEvent("claimedwelcomebackreward", "claimedofflinereward");
}

// The count and the panel stay untouched, so videos already watched still count on another try.
void Welcomebackreward::OnWatchFailureRV(const std::string& message) {
    SendEvent("failetowatchwelcomebackreward", "failetowatchofflinereward");
    if (MainMenu* menu = MainMenu::instance) menu->DisplayResponseText(message);
}

// Reports the closing and nothing more; HideWelcomeBackPanel does the hiding and is bound
// separately.
void Welcomebackreward::closeFirebaseWelcomebackPanel() {
    SendEvent("welcomerewardpanelclosed", "offlinerewardpanelclosed");
}

void Welcomebackreward::DisableRvResponseText() {
    if (MainMenu* menu = MainMenu::instance) menu->DisableRvResponseText();
}

MOTEL_REGISTER_COMPONENT(Welcomebackreward, MOTEL_METHOD(Welcomebackreward, OnWatchAdClick),
                         MOTEL_METHOD(Welcomebackreward, closeFirebaseWelcomebackPanel),
                         MOTEL_METHOD(Welcomebackreward, HideWelcomeBackPanel),
                         MOTEL_METHOD(Welcomebackreward, DisableRvResponseText));

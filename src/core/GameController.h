#pragma once
// The conductor of the gameplay scene: brings the scene up behind the loading screen, owns the
// business record, runs the save pass over the saving actions and the per-frame timers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

namespace engine {
class Camera;
}
class MiniCameraFollower;
struct ItemData;

class GameController : public engine::Component {
public:
    static GameController* instance;

    enum class SavingMsgType { InProgress = 0, NotSaved = 1, Completed = 2 };
    // What the player is told when the save file read at start-up was damaged (it is kept aside).
    static constexpr const char* kDamagedSaveKeptMessage = "Save damaged: progress before the damage was kept";
    static constexpr const char* kDamagedSaveLostMessage = "Save damaged: it was kept aside and a new game started";
    using SavingAction = std::function<void(bool)>;
    // The game-started event: subscribers take one bool.
    class ChangeGameStatus {
    public:
        void Add(std::function<void(bool)> f) { subscribers_.push_back(std::move(f)); }
        void operator()(bool started) const {
            auto copy = subscribers_;
            for (auto& f : copy) f(started);
        }

    private:
        std::vector<std::function<void(bool)>> subscribers_;
    };

    // Scene values.
    int dayCycleMinutes = 4;
    float autoSaveTimeInterval = 180;
    engine::Handle<engine::Camera> gameMainCamera;
    engine::Handle<MiniCameraFollower> miniMapCamera;
    engine::Handle<engine::GameObject> pathDrawer;
    engine::Handle<engine::GameObject> vehicleIndicator;
    std::string invalidPlacerMaterial;
    // The look of a placement preview that fits where it stands (empty: its own look).
    std::string validPlacerMaterial;
    engine::Handle<engine::GameObject> parentOFPickedObj;
    engine::Handle<engine::GameObject> FurnitureParent;
    engine::Handle<engine::GameObject> toolParent;
    MOTEL_FIELDS(GameController, FIELD(dayCycleMinutes), FIELD(autoSaveTimeInterval), FIELD(gameMainCamera),
                 FIELD(miniMapCamera), FIELD(pathDrawer), FIELD(vehicleIndicator), FIELD(invalidPlacerMaterial),
                 FIELD(validPlacerMaterial), FIELD(parentOFPickedObj), FIELD(FurnitureParent), FIELD(toolParent))

    engine::Handle<engine::Component> currentSelectedVehicle;
    bool isJobStarted = false;
    std::shared_ptr<ItemData> currentItemData;
    engine::Handle<engine::GameObject> currentPicketItem;
    engine::Handle<engine::GameObject> currentPickedTool;
    bool canPickItem = true;
    std::shared_ptr<GameData> gameData;
    bool gameStarted = false;
    ChangeGameStatus changeGameStatus;
    std::vector<SavingAction> savingActions;
    float adsTimer = 0;
    float firebaseTimer = 0;
    float autoSaveTimer = 0;
    int firebaseQuarter = 0;
    bool isDataInitialized = false;
    bool isSavingData = false;
    bool initializationComplete = false;

    void AddSavingAction(SavingAction action) { savingActions.push_back(std::move(action)); }
    void SaveData(bool _SavingOnLeaving);
    // A save that must not be dropped: it runs now, or once the running pass has ended;
    // `written` hears whether the file took it.
    void QueueSave(std::function<void(bool written)> written);
    std::vector<std::function<void(bool)>> queuedSaves;
    bool lastSaveWritten = false;
    // Ends a save pass: shows the message for 2 s of real time. Started on the persistent save
    // manager, so it may outlive this scene; it touches only what is still there.
    static engine::Routine OnAfterSaveCallback(std::string msg, SavingMsgType type);
    void SaveGameData(bool);
    void SaveDeviceID(bool);
    void ResetAdsTimer();
    bool IsSavingInProgress() const { return isSavingData; }
    void DataSavedOnPause() { isSavingData = false; }
    void ClearSavedActions() { savingActions.clear(); }
    void UpdateGameStatus(bool started) { gameStarted = started; }
    void UpdateGameQualitySettings(int quality);
    bool CanPurchaseSellMachine() const { return !gameData->sellmachinePurchased; }
    void OnPurchaseSellMachine() { gameData->sellmachinePurchased = true; }
    void UpdateMotelName(const std::string& name);
    void UpdateCurrentVehicle(engine::Component* controller) { currentSelectedVehicle = controller; }
    engine::Component* GetCurrentVehice() const { return currentSelectedVehicle.Get(); }
    void UpdateMiniCameraFollowObject(engine::GameObject* object);
    void CanPickItem(bool value) { canPickItem = value; }
    bool IsAlreadyPickedItem() const { return currentPicketItem || !canPickItem; }
    void UpdateCurrentPickedItem(engine::GameObject* object) { currentPicketItem = object; }
    void UpdateCurrentPickedTool(engine::GameObject* object) { currentPickedTool = object; }
    bool IsMountedOnTrolley() const { return false; }
    float GetRealTimeConvertedValue(float) const { return 0; }
    void UpdatePlayerSensitivity(float) {}
    void UpdateCash();
    static int CalculateAdsRequired(int totalCost);
    void UpdateGameTime();
    // The game clock's step: `seconds` more into the day; past the day's length the next day
    // starts at 0 (the day counter stops at its largest value rather than overflowing).
    static void AdvanceGameClock(GameData& clock, float seconds, float dayLengthSeconds);
    // Names the player types into the motel name fields are at most this many characters.
    static constexpr int kMaxMotelNameLength = 20;
    // The second save routine: the notice and the actions, without a write.
    engine::Routine SaveDataRoutine();
    engine::Routine OnTutorialComplete();

    // The start-up, one step per frame or wait.
    engine::Routine InitilizeGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // Shows, once, that the save file was damaged and what of it was kept.
    bool TellOfADamagedSave();  // true when it told the player
    void UpdateAdsTimer();
    void UpdateFIrebaseQuarter();
    void UpdateAutoSavingTimer();
};

/*
 * Runs the save pass and smaller services around the gameplay scene's GameData record. SaveData
 * has the saving actions fill the store, writes it, and starts OnAfterSaveCallback, which ends the
 * pass two real seconds later and serves queued saves. isSavingData spans that whole time, notice
 * included, and ties SaveData, QueueSave and the pause handler together.
 */
#include "core/GameController.h"

#include <algorithm>

#include "core/CoreHost.h"
#include "core/Hud.h"
#include "core/Saturate.h"
#include "core/save/PlayServicesManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/scene/Camera.h"
#include "platform/text/Utf8.h"

using engine::Log;

GameController* GameController::instance = nullptr;

void GameController::Awake() {
    // An instance that fails to register returns here and gets no record.
    if (!RegisterSingleInstance(this, instance, false)) return;
    gameData = std::make_shared<GameData>();
}

void GameController::OnDestroy() { UnregisterSingleInstance(this, instance); }

void GameController::SaveData(bool _SavingOnLeaving) {
    // A call during a pass is dropped without a word; QueueSave is the way to ask for a save that
    // must happen.
    if (!isDataInitialized || isSavingData) return;
    isSavingData = true;
    if (!_SavingOnLeaving) {
        Hud::Get().EnableSavingProgressNotification(true);
        Hud::Get().UpdateSavingProgressText("Saving Progress!", SavingMsgType::InProgress);
    }
    PlayServicesManager* store = PlayServicesManager::instance;
    if (!store) {
        // Without the store nothing can be written; the pass still ends.
        Log::Warning("No save store: progress not saved");
        lastSaveWritten = false;
        // No closing routine starts on this path, so the flag has to be cleared here or later
        // saves would be refused.
        isSavingData = false;
        autoSaveTimer = 0;
        return;
    }
    // The order matters: the actions add to the store, so it is cleared before them and written
    // after them.
    store->ClearDictionary();
    auto actions = savingActions;  // an action may register another
    for (auto& action : actions) action(_SavingOnLeaving);
    bool written = store->SaveAllData(_SavingOnLeaving);
    lastSaveWritten = written;
    // The closing notice runs on the persistent store, so the pass ends even if this scene goes.
    store->StartRoutine(written ? OnAfterSaveCallback("Progress Saved", SavingMsgType::Completed)
                                : OnAfterSaveCallback("Progress Not Saved", SavingMsgType::NotSaved));
}

engine::Routine GameController::OnAfterSaveCallback(std::string msg, SavingMsgType type) {
    Hud::Get().UpdateSavingProgressText(msg, type);
    // The handle is taken before the wait, because the controller may be destroyed during it; Get
    // then gives null and only the notice is closed.
    engine::Handle<GameController> run = instance;
    co_await engine::WaitRealSeconds{2.0f};
    Hud::Get().EnableSavingProgressNotification(false);
    if (GameController* gc = run.Get()) {
        gc->autoSaveTimer = 0;
        gc->isSavingData = false;
        // Passing nullptr adds no callback and just starts a pass for those waiting. isSavingData
        // must be false by now, or QueueSave would return at once.
        if (!gc->queuedSaves.empty()) gc->QueueSave(nullptr);
    }
}

void GameController::QueueSave(std::function<void(bool written)> written) {
    if (written) queuedSaves.push_back(std::move(written));
    if (isSavingData) return;
    if (!isDataInitialized) {
        Log::Warning("A save was asked for before the game data loaded; it waits for the first pass");
        return;
    }
    // The list is moved out first because a callback may call QueueSave again, which would
    // otherwise grow the vector being looped over. Requests made during this pass wait for the
    // next one.
    auto waiting = std::move(queuedSaves);
    queuedSaves.clear();
    SaveData(false);
    // SaveData writes before it returns, so lastSaveWritten already holds this pass's result.
    for (auto& w : waiting) w(lastSaveWritten);
}

void GameController::SaveGameData(bool) {
    if (!isDataInitialized || !gameData || !PlayServicesManager::instance) return;
    PlayServicesManager::instance->AddFileInGameData("_gameData", gameData);
}

void GameController::SaveDeviceID(bool) {
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    PlayServicesManager::instance->AddUserDeviceID();
}

void GameController::UpdateMiniCameraFollowObject(engine::GameObject* object) {
    CoreHost::Get().FollowOnMinimap(object);
}

engine::Routine GameController::OnTutorialComplete() {
    if (initializationComplete) co_return;
    // Set before the first wait, so a second start of the routine ends at once instead of
    // repeating the offers.
    initializationComplete = true;
    co_await engine::NextFrame{};
    CoreHost::Get().CheckSpecialPkgDeliveredComplete();
    co_await engine::WaitSeconds{1.0f};
    co_await engine::WaitSeconds{3.0f};
    CoreHost::Get().EnableHolidayPackPromotionalPanel();
    co_await engine::WaitSeconds{0.5f};
}

void GameController::ResetAdsTimer() {
    adsTimer = 0;
    Hud::Get().UpdateAdsTimer(-1);
}

void GameController::UpdateGameQualitySettings(int quality) {
    engine::Camera* cam = gameMainCamera.Get();
    if (!cam) return;
    switch (quality) {
        case 1: cam->fieldOfView = 45, cam->farClipPlane = 150; break;
        case 2: cam->fieldOfView = 55, cam->farClipPlane = 200; break;
        case 3: cam->fieldOfView = 60, cam->farClipPlane = 300; break;
        default: break;
    }
}

// The limits are exclusive: 999 needs 1 ad, 1000 needs 2. From 5000 each full thousand adds one,
// so 7400 gives 7 + 2 = 9; from 10000 the count is the whole thousands, so 12500 gives 12.
int GameController::CalculateAdsRequired(int totalCost) {
    if (totalCost < 1000) return 1;
    if (totalCost < 2000) return 2;
    if (totalCost < 3000) return 4;
    if (totalCost < 4000) return 5;
    if (totalCost < 5000) return 6;
    if (totalCost < 10000) return 7 + (totalCost - 5000) / 1000;
    return totalCost / 1000;
}

void GameController::AdvanceGameClock(GameData& clock, float seconds, float dayLengthSeconds) {
    clock.currentTime += seconds;
    // Time past the end is dropped, not carried over: in a 240-second day, 239.9 plus 0.3 restarts
    // at 0. Exactly 240 still belongs to the old day, and one call advances at most one day.
    if (clock.currentTime > dayLengthSeconds) {
        clock.currentTime = 0;
        // Widening to 64 bits first keeps the addition itself from overflowing.
        clock.currentDay = SaturateToInt(int64_t{clock.currentDay} + 1);
    }
}

void GameController::UpdateMotelName(const std::string& name) {
    gameData->motelName = engine::text::TruncateUtf8(name, kMaxMotelNameLength);
}

void GameController::OnApplicationPause(bool paused) {
    if (!paused) return;
    // A pass whose notice is still up has written already; what changed since must not wait
    // for it, as the app may not come back.
    if (isSavingData) isSavingData = false;
    // Passing true skips the in-progress notice.
    SaveData(true);
}

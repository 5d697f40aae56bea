// The game manager's clear-data handlers: the settings panel's button, the deletion step and
// its two outcomes.
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/RestoreDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using engine::Log;

namespace {
constexpr float kDeletionDelay = 0.2f;
constexpr int kMenuScene = 0;
constexpr int kGameplayScene = 1;
}  // namespace

void GameManager::OnClearDataBtnClicked() {
    if (clearingData) {
        Log::Info("Clear data: a request is already on its way");
        return;
    }
    clearingData = true;
    EnableLoadingScreen(true, "Please Wait...");
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    if (RestoreDataManager::instance) RestoreDataManager::instance->SaveDataForRestore();
    engine::Time::SetTimeScale(1);
    Invoke("ClearDataDelay", kDeletionDelay);
}

void GameManager::ClearDataDelay() {
    PlayServicesManager* store = PlayServicesManager::instance;
    if (!store) {
        Log::Warning("Clear data: there is no save store");
        OnDeleteDataFailure();
        return;
    }
    store->DeleteAllData();
    if (store->DeleteLocalData())
        OnDeleteDataSuccess();
    else
        OnDeleteDataFailure();
}

void GameManager::OnDeleteDataSuccess() {
    clearingData = false;
    if (engine::GameObject* panel = SettingPanel.Get()) panel->SetActive(false);
    EnableLoadingScreen(false, "");
    engine::Runtime& runtime = engine::Runtime::Current();
    // The gameplay scene that is left writes nothing back over the deleted data.
    if (runtime.ActiveSceneIndex() == kGameplayScene && GameController::instance)
        GameController::instance->ClearSavedActions();
    if (RestoreDataManager::instance) RestoreDataManager::instance->ArmRestore();
    CallFireBase("gamedatacleared");
    // This manager and its companions go; the menu scene brings fresh ones that know nothing of
    // the deleted progress.
    Log::Info("Data cleared: the menu starts afresh");
    engine::Destroy(&gameObject());
    runtime.LoadScene(kMenuScene);
}

void GameManager::OnDeleteDataFailure() {
    clearingData = false;
    if (RestoreDataManager::instance) RestoreDataManager::instance->RemoveRestoredData();
    EnableLoadingScreen(false, "");
    Log::Warning("Data not cleared: the game goes on as it was");
}

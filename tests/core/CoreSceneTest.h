#pragma once
// A fixture that starts the real menu and gameplay scenes and reaches into their managers.
#include <string>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Files.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"

class CoreSceneTest : public HeadlessFixture {
protected:
    // Loads the menu and runs its start-up to its last step.
    void StartMenu() {
        engine::LogCapture log;
        ASSERT_TRUE(LoadScene("menu"));
        for (int i = 0; i < 600 && !log.Contains("Menu start-up: finished"); ++i) Step();
        ASSERT_TRUE(log.Contains("Menu start-up: finished"));
    }
    // Loads the gameplay scene and runs its start-up to the end.
    GameController* StartGameplay() {
        EXPECT_TRUE(RunGameplayStartUp(*runtime, *backend));
        return GameController::instance;
    }
    // Lets a save pass end (its closing notice runs 2 s of real time).
    void FinishSavePass() { Advance(2.1); }
    static PlayerData& Player() { return *PlayerDataManager::instance->playerData; }
    // Device settings as the data directory overrides them.
    void SetDevice(const std::string& json) {
        engine::files::CreateDirectories(dataDir + "/settings");
        engine::files::AtomicWrite(dataDir + "/settings/device.json", json);
    }
};

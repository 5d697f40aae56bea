/*
 * Brings up the gameplay scene and gives the PC panel tests short ways to press, find and inspect
 * its parts. SetUp waits until both the game data and the delivery record are loaded, then fetches
 * the HUD and tutorial instances and clears the tutorial. The helpers look up live objects on each
 * call, so they need the panel to be built already.
 */
#pragma once
// The gameplay scene with its HUD and the PC panel built, and the delivery record loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/PlayerDataManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UiInput.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/UIController.h"
#include "ui/tutorial/AuthoredTutorial.h"
#include "ui/tutorial/GameTutorialManager.h"

inline const std::string kPages = "Canvas/PCPanel/TabContent/";
// This is built from kPages, which must stay defined above it.
inline const std::string kStore = kPages + "StorePage/StoreSubCategories/";

class PCPanelFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        // Ready replaces the start-up's usual end condition, because the delivery record has to be
        // loaded as well.
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend, Ready));
        hud = UIController::instance;
        tutorial = GameTutorialManager::instance;
        ASSERT_TRUE(hud && tutorial);
        // No tutorial stands in the way unless a test authors one.
        AuthorTutorial(*tutorial, {});
    }
    static bool Ready() {
        return GameController::instance && GameController::instance->isDataInitialized &&
               DeliveryTruckManager::instance && DeliveryTruckManager::instance->isDataInitialized;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
    bool Press(const std::string& path) { return engine::ui::UiInput(*runtime).Click(path).ok(); }
    const CategoryPanel& Built(CategoryName category) { return hud->categoryPanels.at(category); }
    engine::GameObject* SubButton(CategoryName category, int id) {
        return Built(category).subPanelRefs.at(id).storeBtn.Get();
    }
    bool LockShown(engine::GameObject* subButton) {
        // The lock is found by position, as the first child of the button's second child.
        // Reordering the button's children breaks this helper.
        return subButton->transform().GetChild(1)->GetChild(0)->gameObject().activeSelf();
    }
    // Returning a reference lets a test assign the level directly. The store's locks follow only
    // after OnUpdateLevel.
    static int& Level() { return PlayerDataManager::instance->playerData->playerLevel; }
    // All active pages are collected, so comparing with a single index also proves that no other
    // page is open.
    std::vector<int> OpenPages() const {
        std::vector<int> open;
        for (size_t i = 0; i < hud->pcTabs.size(); ++i)
            if (hud->pcTabs[i].tabPanel->activeSelf()) open.push_back(static_cast<int>(i));
        return open;
    }

    UIController* hud = nullptr;
    GameTutorialManager* tutorial = nullptr;
};

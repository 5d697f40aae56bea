// A purchase in the running game: the grant reaches the records and the save file before the
// store's transaction ends, also when a save pass is already running; a sell machine bought
// outside a gameplay run waits in the player record for the next one.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "game/GamePurchaseHost.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Files.h"
#include "platform/sdk/PurchaseService.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "services/purchases/StoreManager.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

const std::string kCash = "com.drovane.motelsim.cash_small";

class GamePurchaseHostTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
    }
    GameController* StartGameplay() {
        EXPECT_TRUE(LoadScene("gameplay"));
        GameController* gc = GameController::instance;
        for (int i = 0; i < 300 && gc && !gc->isDataInitialized; ++i) Step();
        EXPECT_TRUE(gc && gc->isDataInitialized);
        Advance(0.6);  // the store answers
        EXPECT_TRUE(StoreManager::instance && StoreManager::instance->isIAPInitialized);
        return gc;
    }
    std::string SavedText() const {
        auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
        return bytes ? nrbf::ReadStringRoot(*bytes).value_or("") : "";
    }
    void ConfirmBuy() {
        Step();
        GameObject* buy = runtime->Find("PurchaseDialog/Panel/Box/BuyButton");
        ASSERT_NE(buy, nullptr);
        buy->GetComponent<ui::Button>()->Click();
        Step(2);
    }
    sdk::PurchaseService& service() { return sdk::SdkServices::Instance()->purchases(); }
};

TEST_F(GamePurchaseHostTest, ACashPackBoughtDuringASavePassIsWrittenByTheNextPassBeforeItsTransactionEnds) {
    GameController* gc = StartGameplay();
    const int cash = PlayerDataManager::instance->playerData->playerCash;
    StoreManager::instance->OnRequestPurchase(StoreManager::instance->IndexOf(kCash));
    gc->SaveData(false);  // a pass runs while the player confirms
    ASSERT_TRUE(gc->isSavingData);
    ConfirmBuy();
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cash + 5000);
    EXPECT_EQ(service().PendingIds(), std::vector<std::string>{kCash});  // not written yet
    EXPECT_EQ(SavedText().find("\"playerCash\":" + std::to_string(cash + 5000)), std::string::npos);
    Advance(2.5);  // the running pass ends, the queued one writes
    EXPECT_NE(SavedText().find("\"playerCash\":" + std::to_string(cash + 5000)), std::string::npos);
    EXPECT_TRUE(service().PendingIds().empty());

    // Killed now: the file holds the cash and the store does not deliver it again.
    NewRuntime();
    StartGameplay();
    Step(3);
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cash + 5000);
}

TEST_F(GamePurchaseHostTest, ASellMachineBoughtOutsideAGameplayRunIsTheBusinesssAtTheNextOne) {
    GameObject* o = runtime->CreateObject("Players");
    o->AddComponent<PlayerDataManager>();
    Step();
    GamePurchaseHost host;
    EXPECT_FALSE(host.OwnsSellMachine());
    host.GrantSellMachine();
    host.GrantSellMachine();  // idempotent
    EXPECT_TRUE(host.OwnsSellMachine());
    EXPECT_TRUE(PlayerDataManager::instance->playerData->sellMachinePending);
    ASSERT_TRUE(SerializationManager::Save(*PlayerDataManager::instance->playerData, "MPlayer"));

    NewRuntime();
    GameController* gc = StartGameplay();
    EXPECT_TRUE(gc->gameData->sellmachinePurchased);
    EXPECT_FALSE(PlayerDataManager::instance->playerData->sellMachinePending);
    EXPECT_TRUE(host.OwnsSellMachine());
}

}  // namespace

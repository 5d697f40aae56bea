/*
 * Exercises the PC panel of the HUD: opening it, switching tabs, the store built from the item
 * catalogue, its locks, its layout and its life across scenes. Tests press real buttons or call
 * the UIController's handlers, then inspect pages, sprites, sizes and positions. Tutorial areas
 * serve as probes: an authored area lists the actions it accepts, and DoneActions tells which were
 * reported and in what order. Several tests change the catalogue, the panel map or the player's
 * level first and expect the store to follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "support/GameplayStart.h"
#include "ui/PCPanelFixture.h"
#include "ui/StoreItemTile.h"
#include "ui/UIController.h"
#include "ui/tutorial/GameTutorialManager.h"

using namespace engine;

namespace {

class PCPanelTest : public PCPanelFixture {};

TEST_F(PCPanelTest, TheComputerAndTheCashCounterWaitForTheirTutorialAreas) {
    // Each area is a name with the actions it still waits for. While these two are open, the first
    // holds back the computer and the second the cash counter.
    AuthorTutorial(*tutorial, {{"Open_Laundry", {"PC_Press"}}, {"Serve_LaundryCustomer", {"Tab_Press_3"}}});
    hud->OnPressPC();
    EXPECT_FALSE(Shown("Canvas/PCPanel"));
    EXPECT_EQ(hud->instructionShown, "Follow Tutorial Instrucions!");
    hud->OnPressCashContainer();
    EXPECT_FALSE(Shown("Canvas/PCPanel"));
    EXPECT_EQ(hud->instructionShown, "Follow Tutorial Steps!");
    EXPECT_TRUE(DoneActions(*tutorial).empty()) << "a refused press reports nothing";

    // Both areas done; a probe area takes what the presses report, in order.
    AuthorTutorial(*tutorial, {{"Open_Laundry", {}},
                               {"Serve_LaundryCustomer", {}},
                               {"Probe", {"PC_Press", "Tab_Press_0", "Tab_Press_3", "PC_Press"}}});
    // An area authored with no actions counts as done, so nothing refuses the presses now.
    hud->OnPressPC();
    EXPECT_TRUE(Shown(kPages + "HomePage"));
    EXPECT_EQ(OpenPages(), std::vector<int>{0});
    EXPECT_EQ(DoneActions(*tutorial), (std::vector<std::string>{"PC_Press", "Tab_Press_0"}));
    // The probe still waits for a second PC_Press after the two tabs. If the cash counter reported
    // one, it would be recorded and fail the comparison below.
    ASSERT_TRUE(Press("Canvas/TopBar/CashContainer"));
    EXPECT_EQ(OpenPages(), std::vector<int>{3}) << "the cash counter opens the shop";
    EXPECT_EQ(DoneActions(*tutorial), (std::vector<std::string>{"PC_Press", "Tab_Press_0", "Tab_Press_3"}))
        << "and reports no PC_Press";
    ASSERT_TRUE(Press("Canvas/PCPanel/CloseButton"));
    EXPECT_FALSE(Shown("Canvas/PCPanel"));
}

TEST_F(PCPanelTest, EachTabShowsItsPageAloneWithTheSelectedLookAndOutOfRangeChangesNothing) {
    hud->OnPressPC();
    ASSERT_EQ(hud->pcTabs.size(), 7u);
    // The range goes one step past each end, so -1 and 7 test the refusal around the valid tabs 0
    // to 6.
    for (int tab = -1; tab <= 7; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        const std::vector<int> before = OpenPages();
        const std::string action = "Tab_Press_" + std::to_string(tab);
        // The probe is authored anew for each tab, so DoneActions holds nothing from the round
        // before.
        AuthorTutorial(*tutorial, {{"Probe", {action}}});
        LogCapture log;
        hud->OnPcTabPressed(tab);
        if (tab < 0 || tab >= 7) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid TabId Pressed!"));
            EXPECT_EQ(OpenPages(), before);
            EXPECT_TRUE(DoneActions(*tutorial).empty());
            continue;
        }
        EXPECT_EQ(OpenPages(), std::vector<int>{tab});
        EXPECT_EQ(DoneActions(*tutorial), std::vector<std::string>{action});
        for (size_t i = 0; i < hud->pcTabs.size(); ++i) {
            const PCTabObjects& t = hud->pcTabs[i];
            if (!t.tabBtn) continue;  // tabs without a button of their own
            // In both sprite lists entry 1 is the selected look and entry 0 the plain one.
            const size_t look = static_cast<int>(i) == tab ? 1 : 0;
            EXPECT_EQ(t.tabBtn->sprite, hud->tabBtnsSprites[look]) << "tab button " << i;
            EXPECT_EQ(t.tabIconImage->sprite, t.tabIcons[look]) << "tab icon " << i;
        }
    }
}

TEST_F(PCPanelTest, TheCatalogueIsBuiltInCatalogueOrderWithItsButtonsSpacedAndItsTilesByPrice) {
    GameManager& gm = *GameManager::instance;
    ASSERT_EQ(hud->categoryPanels.size(), gm.itemCategories.size());
    // Category buttons follow each other along the row, each labelled with its own category.
    float x = 0;
    for (const auto& [category, entries] : gm.itemCategories) {
        GameObject* button = Built(category).panelRefs.storeBtn.Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->name, CategoryNameText(category));
        EXPECT_EQ(ui::UiInput(*runtime).ReadText(button->transform().Path()).value_or(""), CategoryNameText(category));
        auto* rect = button->GetComponent<ui::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, x);
        x += rect->rect().width + 5;
        EXPECT_EQ(Built(category).subPanelRefs.size(), entries.subCategories.size());
    }
    auto* row = runtime->Find(kPages + "StorePage/StoreCategories")->GetComponent<ui::RectTransform>();
    // The sum still holds the gap after the last button, and the row is expected to include it:
    // two buttons 100 wide sit at 0 and 105 and give a row of 210.
    EXPECT_FLOAT_EQ(row->sizeDelta.x, x);
    // Sub-category buttons stack down from -10; the column is as tall as they are plus 40.
    const CategoryPanel& laundry = Built(CategoryName::Laundary);
    float y = -10;
    for (const auto& [id, ref] : laundry.subPanelRefs) {
        auto* rect = ref.storeBtn->GetComponent<ui::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, y) << ref.storeBtn->name;
        y -= rect->rect().height + 5;
    }
    auto* column =
        laundry.subPanelRefs.at(0).storeBtn->transform().parent()->gameObject().GetComponent<ui::RectTransform>();
    // With two buttons 60 high, y goes from -10 to -75 to -140, and the height is -(-140 - 40) =
    // 180. That is the 10 above the buttons, 130 for both with their gaps, and the 40.
    EXPECT_FLOAT_EQ(column->sizeDelta.y, -(y - 40));
    // Tiles by price, each one recorded on its item and showing it.
    for (const auto& [category, entries] : gm.itemCategories)
        for (const auto& [id, sub] : entries.subCategories) {
            // Starting at -1 lets a first tile priced 0 pass, and equal prices may follow each
            // other.
            int last = -1;
            for (auto* tile :
                 Built(category).subPanelRefs.at(id).storePanel->GetComponentsInChildren<StoreItemTile>(true)) {
                EXPECT_GE(tile->item->itemPrice, last) << tile->item->itemName;
                last = tile->item->itemPrice;
                EXPECT_EQ(tile->item->uiItemObject.Get(), &tile->gameObject());
                EXPECT_EQ(tile->priceText->text, "$" + std::to_string(tile->item->itemPrice));
            }
            // Hidden children are included through `true`, since the panels of unselected
            // sub-categories are inactive.
            EXPECT_EQ(
                Built(category).subPanelRefs.at(id).storePanel->GetComponentsInChildren<StoreItemTile>(true).size(),
                sub.items.size());
        }
}

TEST_F(PCPanelTest, SubCategoriesOfTheSameLevelKeepTheirOrderWhenTheBuilderSortsByLevel) {
    // A second build of a catalogue whose laundry levels are 3, 1, 1: ids 1 and 2 first, in order.
    hud->categoryPanels.clear();
    auto& laundry = GameManager::instance->itemCategories.at(CategoryName::Laundary).subCategories;
    // The expected order from the top is 1, 2, 0: the two of level 1 keep their order by id, and
    // the one of level 3 moves from first to last.
    laundry.at(0).reqLevel = 3;
    laundry.at(1).reqLevel = 1;
    laundry.at(2).reqLevel = 1;
    hud->StartRoutine(hud->SetGameStorePanel());
    // The builder spreads its work over frames. Because the map was cleared above, its size tells
    // when the second build has reached every category.
    for (int i = 0; i < 200 && hud->categoryPanels.size() < GameManager::instance->itemCategories.size(); ++i) Step();
    const auto& refs = Built(CategoryName::Laundary).subPanelRefs;
    auto y = [&](int id) { return refs.at(id).storeBtn->GetComponent<ui::RectTransform>()->anchoredPosition.y; };
    // Positions fall downwards from zero, so the greater y is the button higher up.
    EXPECT_GT(y(1), y(2));
    EXPECT_GT(y(2), y(0));
    EXPECT_TRUE(LockShown(refs.at(0).storeBtn.Get())) << "level 1 is below the catalogue's 3";
}

TEST_F(PCPanelTest, TheStoreOpensOnTheLaundryAndSelectionsSwapWhatIsShownAndTappable) {
    hud->OnPressPC();
    // Furniture_1 is listed three times though only two reports are expected. The spare entry
    // would take a report made twice and so reveal it.
    AuthorTutorial(*tutorial, {{"Probe", {"Tab_Press_1", "Laundary_0", "Furniture_1", "Furniture_1", "Furniture_1"}}});
    ASSERT_TRUE(Press("Canvas/PCPanel/Tabs/StoreTab"));
    EXPECT_EQ(hud->currentCategory, CategoryName::Laundary);
    EXPECT_EQ(hud->currentSubCatId, 0);
    EXPECT_EQ(DoneActions(*tutorial), (std::vector<std::string>{"Tab_Press_1", "Laundary_0"}));
    const StorePanelReference& washers = Built(CategoryName::Laundary).subPanelRefs.at(0);
    EXPECT_TRUE(washers.storePanel->activeInHierarchy());
    // The open sub-category's own button is switched off while its panel shows.
    EXPECT_FALSE(washers.storeBtn->GetComponent<ui::Button>()->interactable);

    // Furniture opens on its second sub-category; the laundry's button and panel are given back.
    ASSERT_TRUE(Press(Built(CategoryName::Furniture).panelRefs.storeBtn->transform().Path()));
    EXPECT_EQ(hud->currentSubCatId, 1);
    EXPECT_TRUE(Built(CategoryName::Furniture).subPanelRefs.at(1).storePanel->activeInHierarchy());
    EXPECT_FALSE(washers.storePanel->activeSelf());
    EXPECT_TRUE(washers.storeBtn->GetComponent<ui::Button>()->interactable);
    EXPECT_TRUE(Built(CategoryName::Laundary).panelRefs.storeBtn->GetComponent<ui::Button>()->interactable);

    // The open sub-category again: only its tutorial action.
    const size_t actions = DoneActions(*tutorial).size();
    EXPECT_EQ(DoneActions(*tutorial).back(), "Furniture_1");
    // This goes straight to the handler, because the button of the open sub-category cannot be
    // pressed.
    hud->StoreSubCategorySelected(1);
    EXPECT_EQ(DoneActions(*tutorial).size(), actions + 1);
    EXPECT_TRUE(Built(CategoryName::Furniture).subPanelRefs.at(1).storePanel->activeInHierarchy());
}

TEST_F(PCPanelTest, ACategoryThatWasNotBuiltIsRefusedAndTheStoreFallsBackToTheFirstOne) {
    // Erasing the entry stands for a category the builder never made. Selecting it must log the
    // refusal.
    hud->categoryPanels.erase(CategoryName::Laundary);
    hud->OnPressPC();
    LogCapture log;
    hud->StoreCategorySelected(CategoryName::Laundary);
    EXPECT_TRUE(log.Contains("no built category Laundary"));
    hud->OnPcTabPressed(1);
    // The store tab normally opens on the laundry. With that gone it takes the first key left in
    // the panel map.
    EXPECT_EQ(hud->currentCategory, hud->categoryPanels.begin()->first);
}

TEST_F(PCPanelTest, LocksFollowThePlayersLevelAfterALevelUpWhileTheStoreIsOpen) {
    hud->OnPressPC();
    hud->OnPcTabPressed(1);
    GameObject* dryers = SubButton(CategoryName::Laundary, 1);
    EXPECT_TRUE(LockShown(dryers)) << "dryers need level 2";
    // This is item 1 of sub-category 0, which needs level 4. Its lock sits on the tile, apart from
    // the one on the sub-category button.
    StoreItemTile* frontLoad =
        GameManager::instance->GetItem(CategoryName::Laundary, 0, 1)->uiItemObject->GetComponent<StoreItemTile>();
    EXPECT_TRUE(frontLoad->lockIcon->activeSelf());
    EXPECT_EQ(frontLoad->lockLevelText->text, "4");

    // Level 4 meets the tile's requirement exactly, so an equal level must already unlock it.
    Level() = 4;
    hud->OnUpdateLevel();
    EXPECT_FALSE(LockShown(dryers));
    EXPECT_FALSE(frontLoad->lockIcon->activeSelf());

    // With the panel closed a level-up leaves the store as it was.
    hud->OnClosePCPanel();
    Level() = 1;
    hud->OnUpdateLevel();
    // Level 1 would lock the dryers again if the store were refreshed. Their lock staying hidden
    // shows that the closed panel was left alone.
    EXPECT_FALSE(LockShown(dryers));
}

TEST_F(PCPanelTest, TheGridGetsItsRowsOneFrameAfterItsPanelShows) {
    struct Case {
        float width, padLeft, padRight, padTop;
        Vector2 cell, spacing;
        int tiles, columns, rows;
        float height;
    };
    // Five cells of 200 with four gaps of 50 need 1200, so 1210 holds five columns and 1199 only
    // four. Eleven tiles make three rows either way, and the height is 20 + 3 * (150 + 10) = 500.
    // In the third case padding leaves 1010, and 4 * 240 + 3 * 10 = 990 fits.
    const Case cases[] = {
        {1210, 0, 0, 20, {200, 150}, {50, 10}, 11, 5, 3, 500},  // the last cell fits without its spacing
        {1199, 0, 0, 20, {200, 150}, {50, 10}, 11, 4, 3, 500}, {1030, 10, 10, 10, {240, 200}, {10, 10}, 4, 4, 1, 220},
        {100, 0, 0, 0, {200, 150}, {50, 10}, 3, 1, 3, 480},  // a cell wider than the grid: one column
        {1210, 0, 0, 20, {200, 150}, {50, 10}, 0, 5, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.tiles) + " tiles");
        // The calculation is static and gets all it needs as arguments, so the cases run without a
        // grid on screen. With no tiles there are no rows, and only the top padding remains.
        UIController::GridSize size =
            UIController::StoreGridSize(c.width, c.padLeft, c.padRight, c.padTop, c.cell, c.spacing, c.tiles);
        EXPECT_EQ(size.columns, c.columns);
        EXPECT_EQ(size.rows, c.rows);
        EXPECT_FLOAT_EQ(size.height, c.height);
    }
    // The real grid: three washers in one row of 200 + 10, below 10 of padding.
    hud->OnPressPC();
    hud->OnPcTabPressed(1);
    auto* grid = runtime->Find(kStore + "Laundary_Panel/ItemPanels/Washing Machines_Panel/Viewport/Grid")
                     ->GetComponent<ui::RectTransform>();
    // The panel's layout must run before the grid knows its width, so the height is read only
    // after a second frame.
    Step(2);
    EXPECT_FLOAT_EQ(grid->sizeDelta.y, 220);
}

TEST_F(PCPanelTest, WithoutTheCartTheSubCategoryAreaTakesItsRoom) {
    // kStore ends in a slash for appending children. It is cut off here to address the area
    // itself.
    auto* area = runtime->Find(kStore.substr(0, kStore.size() - 1))->GetComponent<ui::RectTransform>();
    hud->UpdateStoreCartPanelVisibility();
    EXPECT_TRUE(runtime->Find(kPages + "StorePage/StoreCart")->activeSelf());
    const float withCart = area->sizeDelta.x;
    // Delivery mode 1 does without the cart. The change shows only after the visibility update is
    // called again.
    GameManager::instance->selectedDeliveryMode = 1;
    hud->UpdateStoreCartPanelVisibility();
    EXPECT_FALSE(runtime->Find(kPages + "StorePage/StoreCart")->activeSelf());
    EXPECT_FLOAT_EQ(area->sizeDelta.x - withCart, 300);
    EXPECT_FLOAT_EQ(area->anchoredPosition.x, -50);
}

TEST_F(PCPanelTest, TilesGoWithTheirSceneAndTheNextSceneBuildsItsOwn) {
    // The shared pointer keeps the item alive through the scene change, while its tile belongs to
    // the scene and is destroyed with it.
    std::shared_ptr<ItemData> washer = GameManager::instance->GetItem(CategoryName::Laundary, 0, 0);
    GameObject* first = washer->uiItemObject.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(LoadScene("menu"));
    Step(2);
    EXPECT_EQ(washer->uiItemObject.Get(), nullptr) << "the process-wide catalogue holds no dead tile";
    ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend, Ready));
    // The same item object receives a new tile, so the second build fills the existing catalogue
    // instead of making a new one.
    ASSERT_NE(washer->uiItemObject.Get(), nullptr);
    EXPECT_TRUE(washer->uiItemObject->GetComponent<StoreItemTile>());
}

}  // namespace

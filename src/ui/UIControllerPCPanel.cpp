// The PC panel of the HUD: opening and closing it, the tab switch, and the store catalogue
// (category buttons, sub-category columns, tile grids) built from the item catalogue.
#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/StoreItemTile.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"
#include "ui/panels/DeliveryTruckUIManager.h"
#include "ui/panels/IAPUiManager.h"
#include "ui/panels/ManagementTabUIManager.h"
#include "ui/tutorial/GameTutorialManager.h"

using engine::GameObject;
using engine::Log;

namespace {

// Builds the store from the item catalogue over several frames and then drives the computer panel
// through selections. SetGameStorePanel fills categoryPanels, where the selection and refresh
// methods look up their buttons and pages; currentCategory and currentSubCatId name the open page.
// A tab press leads downwards: the store tab selects a category, which selects a sub-category,
// which sizes its grid and refreshes its tiles. A category can be selected only after it has been
// built. Tab and sub-category presses are also reported to the tutorial, under names made from
// their ids.
constexpr int kStoreTab = 1;
constexpr int kShopTab = 3;
constexpr int kManagementTab = 4;
constexpr int kDeliveryTab = 6;

// Without a player record the level counts as 1, so the lock badges are worked out as for a
// beginner.
int PlayerLevel() {
    PlayerDataManager* p = PlayerDataManager::instance;
    return p && p->playerData ? p->playerData->playerLevel : 1;
}

// With no tutorial manager an area counts as done; otherwise the computer could not be opened
// where no tutorial runs.
bool AreaDone(const std::string& area) {
    return !GameTutorialManager::instance || GameTutorialManager::instance->IsAreaTutorialComplete(area);
}

void ReportAction(const std::string& action) {
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed(action);
}

// Null goes in and null comes out, so lookups can be chained and tested once at the end.
GameObject* Child(GameObject* object, int index) {
    engine::Transform* child = object ? object->transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

// Follows child positions from `object` (a template's documented layout).
GameObject* Descend(GameObject* object, std::initializer_list<int> path) {
    // The path {1, 0} means child 1, then that child's child 0. After a missing step the rest
    // stays null.
    for (int index : path) object = Child(object, index);
    return object;
}

// A LocalizeText on the holder takes the source text and has precedence; the plain text is written
// only where there is none.
void SetLabel(GameObject* holder, const std::string& source) {
    if (!holder) return;
    if (auto* localizer = holder->GetComponent<LocalizeText>()) {
        localizer->UpdateText(source);
    } else if (auto* text = holder->GetComponent<engine::ui::Text>()) {
        text->text = source;
    }
}

void SetTappable(const engine::Handle<GameObject>& object, bool tappable) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>()) button->interactable = tappable;
}

engine::ui::RectTransform* Rect(GameObject* object) {
    return object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Returns null for a missing template path, a missing parent or a failed instantiation, so callers
// need one test for the three cases.
GameObject* Make(const std::string& templatePath, GameObject* parent) {
    if (templatePath.empty() || !parent) return nullptr;
    GameObject* made = engine::Runtime::Current().Instantiate(templatePath, &parent->transform());
    // Set after parenting, so the copy has a local scale of 1 whatever the template or the
    // parenting left.
    if (made) made->transform().localScale = {1, 1, 1};
    return made;
}

}  // namespace

// ---------------- opening and closing ----------------

void UIController::OnPressPC() {
    // Only this entry is held back by the tutorial; OnPressPcTutorial opens the same panel without
    // the check.
    if (!AreaDone("Open_Laundry")) {
        DisplayInstructions("Follow Tutorial Instrucions!");
        return;
    }
    OnPressPcTutorial();
}

void UIController::OnPressPcTutorial() {
    Show(pcClickPanel, true);
    if (AdsMediationManager::instance) AdsMediationManager::instance->RemoveBannerAd();
    // Reported before the tab is opened, so the tutorial receives "PC_Press" first and
    // "Tab_Press_0" after it.
    ReportAction("PC_Press");
    OnPcTabPressed(0);
}

void UIController::OnPressCashContainer() {
    // The pause panel's store view holds the shop page: the computer takes it back.
    if (IAPUiManager::instance) IAPUiManager::instance->HideStoreView();
    if (!AreaDone("Serve_LaundryCustomer")) {
        DisplayInstructions("Follow Tutorial Steps!");
        return;
    }
    Show(pcClickPanel, true);
    if (AdsMediationManager::instance) AdsMediationManager::instance->RemoveBannerAd();
    OnPcTabPressed(kShopTab);
    // Must follow the tab press, which itself opens sub-panel 0 of the shop; in the other order
    // sub-panel 2 would be replaced at once.
    if (IAPUiManager::instance) IAPUiManager::instance->OnSubPanelBtnPressed(2);
}

void UIController::OnClosePCPanel() {
    Show(pcClickPanel, false);
    // Both ways of opening the panel remove the banner, so closing asks for it again.
    if (AdsMediationManager::instance) AdsMediationManager::instance->DisplayBanner();
    PlayClickSound();
}

// ---------------- tabs ----------------

void UIController::OnPcTabPressed(int tab) {
    // An id outside the list leaves the tab that is open as it was.
    if (tab < 0 || tab >= static_cast<int>(pcTabs.size())) {
        Log::Error("Invalid TabId Pressed!");
        return;
    }
    // Index 0 is the resting look and index 1 the chosen one. A sprite or colour list that is too
    // short leaves that part unchanged.
    auto look = [&](const PCTabObjects& t, size_t index) {
        if (t.tabBtn && index < tabBtnsSprites.size()) t.tabBtn->sprite = tabBtnsSprites[index];
        if (t.tabIconImage && index < t.tabIcons.size()) t.tabIconImage->sprite = t.tabIcons[index];
        if (t.tabNameText) {
            if (index < tabTextColors.size()) t.tabNameText->color = tabTextColors[index];
        }
    };
    // Resets each tab, the chosen one included, before one is switched on, so the previous tab
    // need not be remembered.
    for (PCTabObjects& t : pcTabs) {
        Show(t.tabPanel, false);
        look(t, 0);
        if (t.tabNameText) SetLabel(&t.tabNameText->gameObject(), t.tabName);
    }
    ReportAction("Tab_Press_" + std::to_string(tab));
    PCTabObjects& chosen = pcTabs[tab];
    Show(chosen.tabPanel, true);
    look(chosen, 1);

    // A press on the store tab starts again from a first category and does not return to the page
    // last open there.
    if (tab == kStoreTab) {
        // Laundry first, as the business starts there; a catalogue without it opens its first category.
        if (categoryPanels.contains(CategoryName::Laundary))
            StoreCategorySelected(CategoryName::Laundary);
        else if (!categoryPanels.empty())
            StoreCategorySelected(categoryPanels.begin()->first);
        UpdateStoreCartPanelVisibility();
    } else if (tab == kShopTab) {
        if (IAPUiManager::instance) IAPUiManager::instance->OnSubPanelBtnPressed(0);
    } else if (tab == kManagementTab) {
        if (ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnPressManagementTab(0);
    } else if (tab == kDeliveryTab) {
        if (DeliveryTruckUIManager::instance) DeliveryTruckUIManager::instance->OnDeliveryTabPressed();
    }
    if (GameManager::instance) GameManager::instance->CallFireBase("TabBtnPressed_" + std::to_string(tab));
    // The store tab is among those left out: StoreSubCategorySelected already plays the click
    // there, and a second one would double it.
    if (tab != kStoreTab && tab != kShopTab && tab != kManagementTab && tab != 5) PlayClickSound();
}

// Goes from the outside in, and the order matters: the store tab opens a default category, which
// the explicit choice then replaces. A negative category or sub-category is skipped, so (1, -1, 2)
// keeps the default category and opens its sub-category 2.
void UIController::OpenGameStorePanel(int tab, int category, int subCatId) {
    OnPcTabPressed(tab);
    if (category >= 0) StoreCategorySelected(static_cast<CategoryName>(category));
    if (subCatId >= 0) StoreSubCategorySelected(subCatId);
}

void UIController::UpdateStoreCartPanelVisibility() {
    // The cart belongs to delivery mode 0, and is also shown when there is no GameManager to ask.
    const bool cart = !GameManager::instance || GameManager::instance->selectedDeliveryMode == 0;
    Show(storeCartPanel, cart);
    if (engine::ui::RectTransform* area = Rect(storeSubCatsParent.Get())) {
        // The shift set below is half the width given up, 200 for 400 and 50 for 100. With a
        // centred pivot the left edge therefore stays in place and only the right edge moves to
        // make room for the cart.
        area->sizeDelta = cart ? engine::Vector2{-400, -160} : engine::Vector2{-100, -160};
        area->anchoredPosition = cart ? engine::Vector2{-200, 0} : engine::Vector2{-50, 0};
    }
}

// ---------------- the catalogue ----------------

const SubCategoryUIData* UIController::SubCategoryDisplay(CategoryName category, int subCatId) const {
    GameManager* gm = GameManager::instance;
    if (!gm) return nullptr;
    const int index = gm->GetCategoryUIDataIndex(category);
    if (index < 0 || index >= static_cast<int>(gm->categoriesUIData.size())) return nullptr;
    const CategoryUIData& entry = gm->categoriesUIData[index];
    // The entry found must really be of the category asked for; otherwise the store would show
    // another category's names and pictures.
    if (entry.catName != category) return nullptr;
    // The sub-category id doubles as the position in this list, so it must lie between 0 and size
    // - 1.
    if (subCatId < 0 || subCatId >= static_cast<int>(entry.subCategoriesUIData.size())) return nullptr;
    // Points into GameManager's own list, so it holds only while that list is unchanged. Callers
    // look it up afresh and use it before they wait for a frame.
    return &entry.subCategoriesUIData[subCatId];
}

engine::Routine UIController::SetGameStorePanel() {
    GameManager* gm = GameManager::instance;
    if (!gm || !storeCatBtnsContent || !storeSubCatsParent) {
        Log::Warning("Store panel: no catalogue or no store containers; the store stays empty");
        co_return;
    }
    // Once one category is recorded, a further run ends here and does not build the store twice.
    if (!categoryPanels.empty()) co_return;
    // Read once for the whole build. If the level rises meanwhile, StoreCategorySelected puts the
    // badges right when it opens the category.
    const int level = PlayerLevel();
    float x = 0;
    // A copy: the catalogue is process-wide and could change while this waits for frames.
    const std::map<CategoryName, ItemCategories> catalogue = gm->itemCategories;
    for (const auto& [category, entries] : catalogue) {
        if (!storeCatBtnsContent || !storeSubCatsParent) co_return;  // the HUD went while building
        const std::string name = CategoryNameText(category);
        CategoryPanel panel;
        GameObject* button = Make(storeCatBtnRef, storeCatBtnsContent.Get());
        GameObject* categoryPanel = Make(storeCatPanelRef, storeSubCatsParent.Get());
        if (!button || !categoryPanel) {
            Log::Error("Store panel: the category templates are missing");
            co_return;
        }
        // The buttons are placed by hand from left to right. Buttons 100 wide stand at 0, 105 and
        // 210, and the final x of 315 becomes the content width after the loop.
        if (auto* rect = Rect(button)) {
            rect->anchoredPosition = {x, 0};
            x += rect->rect().width + 5;
        }
        if (auto* tap = button->GetComponent<engine::ui::Button>())
            // Captured through a copy: clang 14 cannot capture a structured binding.
            tap->onClick.AddListener([this, picked = category] { StoreCategorySelected(picked); });
        SetLabel(Child(button, 0), name);
        button->name = name;
        categoryPanel->name = name + "_Panel";
        categoryPanel->SetActive(false);
        panel.panelRefs = {button, categoryPanel};

        // The pointers lead into the local catalogue copy, which lives as long as this routine, so
        // they stay valid across the frame waits below.
        std::vector<const ItemSubCategories*> subs;
        for (const auto& [id, sub] : entries.subCategories) subs.push_back(&sub);
        // Sub-categories that need the same level keep their catalogue order.
        std::stable_sort(subs.begin(), subs.end(), [](const ItemSubCategories* a, const ItemSubCategories* b) {
            return a->reqLevel < b->reqLevel;
        });
        // Building is spread out, with a wait for each category here and one after each finished
        // sub-category, so that no single frame carries the whole store.
        co_await engine::NextFrame{};

        // In the category template the sub-category buttons sit four first-children deep, and the
        // tile pages go under child 1. A change to the template's nesting must be matched here.
        GameObject* subButtons = Descend(categoryPanel, {0, 0, 0, 0});
        GameObject* itemPanels = Child(categoryPanel, 1);
        float y = -10;
        for (const ItemSubCategories* sub : subs) {
            // Without its containers a category gets no sub-pages, but it is still recorded after
            // the loop.
            if (!subButtons || !itemPanels) break;
            const SubCategoryUIData* display = SubCategoryDisplay(category, sub->subCatId);
            if (!display) {
                Log::Warning("Store panel: " + name + " sub-category " + std::to_string(sub->subCatId) +
                             " has no display entry; left out");
                // Skipped before y moves, so the column of buttons shows no gap, and the id gets
                // no entry in subPanelRefs.
                continue;
            }
            StorePanelReference ref;
            GameObject* subButton = Make(storeSubCatBtnRef, subButtons);
            GameObject* itemPanel = Make(storeItemPanelRef, itemPanels);
            if (!subButton || !itemPanel) break;
            if (auto* rect = Rect(subButton)) {
                // The column grows downwards, so y is negative: buttons 60 high stand at -10, -75
                // and -140.
                rect->anchoredPosition = {0, y};
                y -= rect->rect().height + 5;
            }
            // Copied because the listener outlives this routine, and with it the catalogue copy
            // that sub points into.
            const int id = sub->subCatId;
            if (auto* tap = subButton->GetComponent<engine::ui::Button>())
                tap->onClick.AddListener([this, id] { StoreSubCategorySelected(id); });
            SetLabel(Child(subButton, 0), display->subName);
            GameObject* badges = Child(subButton, 1);
            if (GameObject* lock = Child(badges, 0)) lock->SetActive(level < sub->reqLevel);
            if (GameObject* mustHave = Child(badges, 1)) mustHave->SetActive(display->mustHave);
            // The group is switched on whatever its badges show; the lock and the must-have mark
            // beneath it each keep their own state.
            if (badges) badges->SetActive(true);
            subButton->name = display->subName;
            itemPanel->name = display->subName + "_Panel";
            itemPanel->SetActive(false);

            // Copies the list of pointers, so sorting by price leaves the catalogue order alone,
            // while the items themselves remain shared.
            std::vector<std::shared_ptr<ItemData>> items = sub->items;
            std::stable_sort(items.begin(), items.end(),
                             [](const auto& a, const auto& b) { return a->itemPrice < b->itemPrice; });
            GameObject* grid = Descend(itemPanel, {0, 0});
            for (const std::shared_ptr<ItemData>& item : items) {
                GameObject* tile = Make(storeItemTileRef, grid);
                if (!tile) break;
                tile->name = item->itemName;
                if (auto* shown = tile->GetComponent<StoreItemTile>()) shown->Show(item, display->subSprite);
                // Reaches the items GameManager holds as well, since the catalogue copy shares
                // them through its pointers.
                item->uiItemObject = tile;
            }
            ref.storeBtn = subButton;
            ref.storePanel = itemPanel;
            // Keyed by id and not by place in the sorted column, because the selection methods
            // look pages up by id.
            panel.subPanelRefs.emplace(id, ref);
            co_await engine::NextFrame{};
        }
        // Room below the last button. With two buttons 60 high, y goes from -140 to -180, and the
        // content height becomes 180.
        y -= 40;
        if (auto* rect = Rect(subButtons)) rect->sizeDelta.y = std::abs(y);
        // Recorded only when its sub-pages are finished; until then StoreCategorySelected refuses
        // the category with a warning.
        categoryPanels[category] = panel;
    }
    if (auto* rect = Rect(storeCatBtnsContent.Get())) rect->sizeDelta.x = std::abs(x);
}

// Reads the level anew, as the badges set during the build may be out of date. A category that is
// not built is ignored.
void UIController::RefreshSubCategoryLocks(CategoryName category) {
    auto found = categoryPanels.find(category);
    if (found == categoryPanels.end()) return;
    const int level = PlayerLevel();
    for (auto& [id, ref] : found->second.subPanelRefs) {
        const SubCategoryUIData* display = SubCategoryDisplay(category, id);
        // The same place the build uses: child 1 of the button is the badge group, and its child 0
        // is the lock.
        GameObject* lock = Descend(ref.storeBtn.Get(), {1, 0});
        // Reaching the required level is enough: with 5 required, the lock shows at level 4 and
        // goes at level 5.
        if (display && lock) lock->SetActive(level < display->reqLevel);
    }
}

// Touches only the open page. The others need no update while hidden, because
// StoreSubCategorySelected calls this when it opens one.
void UIController::RefreshOpenTiles() {
    auto found = categoryPanels.find(currentCategory);
    if (found == categoryPanels.end()) return;
    auto sub = found->second.subPanelRefs.find(currentSubCatId);
    if (sub == found->second.subPanelRefs.end() || !sub->second.storePanel) return;
    for (StoreItemTile* tile : sub->second.storePanel->GetComponentsInChildren<StoreItemTile>(true)) tile->Refresh();
}

void UIController::StoreCategorySelected(CategoryName category) {
    auto next = categoryPanels.find(category);
    // The check comes before anything is closed, so a refused category leaves the current page
    // open.
    if (next == categoryPanels.end() || !SubCategoryDisplay(category, 0)) {
        Log::Warning(std::string("Store panel: no built category ") + CategoryNameText(category));
        return;
    }
    // On the first selection there may be nothing to close. Closing before opening also makes it
    // work to select the open category again.
    if (auto open = categoryPanels.find(currentCategory); open != categoryPanels.end()) {
        SetTappable(open->second.panelRefs.storeBtn, true);
        Show(open->second.panelRefs.storePanel, false);
        if (auto sub = open->second.subPanelRefs.find(currentSubCatId); sub != open->second.subPanelRefs.end()) {
            Show(sub->second.storePanel, false);
            SetTappable(sub->second.storeBtn, true);
        }
    }
    // The open category's button cannot be tapped until another category is selected, which makes
    // it tappable again.
    SetTappable(next->second.panelRefs.storeBtn, false);
    Show(next->second.panelRefs.storePanel, true);
    currentCategory = category;
    // Matches no sub-category. Without it, going from page 0 of one category to page 0 of the next
    // would look like a repeat and return early.
    currentSubCatId = -1;
    RefreshSubCategoryLocks(category);
    StoreSubCategorySelected(category == CategoryName::Furniture ? 1 : 0);
}

void UIController::StoreSubCategorySelected(int subCatId) {
    // Reported before the repeat check, so the tutorial also hears of a request for the page that
    // is already open.
    ReportAction(std::string(CategoryNameText(currentCategory)) + "_" + std::to_string(subCatId));
    if (subCatId == currentSubCatId) return;
    PlayClickSound();
    auto open = categoryPanels.find(currentCategory);
    if (open != categoryPanels.end()) {
        auto& refs = open->second.subPanelRefs;
        if (auto sub = refs.find(currentSubCatId); sub != refs.end()) {
            SetTappable(sub->second.storeBtn, true);
            Show(sub->second.storePanel, false);
        }
        if (auto sub = refs.find(subCatId); sub != refs.end()) {
            SetTappable(sub->second.storeBtn, false);
            Show(sub->second.storePanel, true);
            StartRoutine(UpdateItemsScrollerPanel(Descend(sub->second.storePanel.Get(), {0, 0})));
        }
    }
    // Set even when the id has no built page; then no page is shown and RefreshOpenTiles finds
    // nothing to do.
    currentSubCatId = subCatId;
    RefreshOpenTiles();
}

// Works out how many columns fit, then rows and height. For a width of 1080 with 10 left and
// right, 1060 remain; cells of 200 with spacing 15 give a step of 215 and n = 4. As 1060 >= 200 +
// 215 * 4, a fifth column fits. Eleven tiles then need 3 rows, and with cells 250 high, spacing 15
// and top padding 10 the height is 3 * 265 + 10 = 805.
UIController::GridSize UIController::StoreGridSize(float width, float padLeft, float padRight, float padTop,
                                                   engine::Vector2 cell, engine::Vector2 spacing, int tiles) {
    GridSize size;
    const float w = width - padLeft - padRight;
    const float step = cell.x + spacing.x;
    // Dividing by the step counts a spacing after each column, though the last one needs none; the
    // comparison below makes up for that. A step of zero or less is not divided by.
    int n = step > 0 ? static_cast<int>(w / step) : 0;
    // A padding wider than the grid would give a negative count.
    n = std::max(n, 0);
    size.columns = w >= cell.x + step * n ? n + 1 : n;
    // A cell wider than the grid still gets a column of its own.
    size.columns = std::max(size.columns, 1);
    // Division rounded up, so a partly filled last row counts. With no tiles there are 0 rows, and
    // the height is the top padding alone.
    size.rows = (std::max(tiles, 0) + size.columns - 1) / size.columns;
    size.height = size.rows * (cell.y + spacing.y) + padTop;
    return size;
}

engine::Routine UIController::UpdateItemsScrollerPanel(engine::Handle<GameObject> grid) {
    // The page was only just shown, so its width is read a frame later.
    co_await engine::NextFrame{};
    // The player may have moved on during that frame. Nothing is lost, as opening the page again
    // starts this routine again.
    if (!grid || !grid->activeInHierarchy()) co_return;
    auto* layout = grid->GetComponent<engine::ui::GridLayoutGroup>();
    engine::ui::RectTransform* rect = Rect(grid.Get());
    if (!layout || !rect) co_return;
    const GridSize size = StoreGridSize(
        rect->rect().width, static_cast<float>(layout->padding.left), static_cast<float>(layout->padding.right),
        static_cast<float>(layout->padding.top), layout->cellSize, layout->spacing, grid->transform().childCount());
    rect->sizeDelta.y = size.height;
}

void UIController::OnUpdateLevel() {
    // A closed panel needs no update, since opening a store category works out its locks and tiles
    // anew.
    if (!pcClickPanel || !pcClickPanel->activeInHierarchy()) return;
    // Stays -1 when no tab page is showing, which matches neither case below.
    int open = -1;
    for (int i = 0; i < static_cast<int>(pcTabs.size()); ++i)
        if (pcTabs[i].tabPanel && pcTabs[i].tabPanel->activeInHierarchy()) open = i;
    if (open == kManagementTab) {
        if (ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnLeveUpgrade();
    } else if (open == kStoreTab) {
        RefreshSubCategoryLocks(currentCategory);
        RefreshOpenTiles();
    }
}

// Only informs the player; nothing here stops the selection. Accessories are exempt from the
// notice.
void UIController::ItemSelectedFromStoreScroll(const ItemData&) {
    if (currentCategory != CategoryName::Accessories && GameController::instance &&
        GameController::instance->IsAlreadyPickedItem())
        DisplayInstructions("You Already Have An Item!");
}

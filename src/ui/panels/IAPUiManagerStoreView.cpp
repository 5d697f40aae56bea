// The shop's other ways in: the pause panel's store view, which borrows the PC panel's shop page
// while it is open, and the truck offers.
#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "services/purchases/StoreManager.h"
#include "ui/UIController.h"
#include "ui/panels/IAPUiManager.h"
#include "ui/panels/InAppBtn.h"

using engine::Log;

namespace {
constexpr int kSingleItemsTab = 2;
}  // namespace

// ---------------- the pause panel's store view ----------------

void IAPUiManager::OnClickStorePanel() {
    PlayBtnSound();
    BorrowShopPage();
    ShowTab(kSingleItemsTab);
    Show(mainInAppPanel, true);
    if (UIController* hud = UIController::instance) {
        Show(hud->settingPanel, false);
        Show(hud->jobSelectionPanel, false);
        Show(hud->pausePanel, true);
    }
}

void IAPUiManager::OnCloseInAppPanel() {
    PlayBtnSound();
    HideStoreView();
}

void IAPUiManager::HideStoreView() {
    Show(mainInAppPanel, false);
    ReturnShopPage();
}

void IAPUiManager::BorrowShopPage() {
    engine::GameObject* page = shopPage.Get();
    engine::GameObject* container = storeViewContainer.Get();
    if (!page || !container) {
        Log::Warning("Shop: the store view has no shop page or container; it opens empty");
        return;
    }
    if (shopPageHome_) return;  // already here
    engine::Transform* home = page->transform().parent();
    if (!home) return;
    shopPageHome_ = &home->gameObject();
    shopPageSibling_ = page->transform().GetSiblingIndex();
    shopPageWasActive_ = page->activeSelf();
    page->transform().SetParent(&container->transform(), false);
    page->SetActive(true);
}

void IAPUiManager::ReturnShopPage() {
    engine::GameObject* home = shopPageHome_.Get();
    shopPageHome_ = nullptr;
    engine::GameObject* page = shopPage.Get();
    if (!home || !page) return;
    page->transform().SetParent(&home->transform(), false);
    page->transform().SetSiblingIndex(shopPageSibling_);
    page->SetActive(shopPageWasActive_);
}

// ---------------- truck offers ----------------

bool IAPUiManager::DisplayVehiclePromoPanel(int vehicleIndex) {
    PromoPanels* panel = PanelAt(vehiclesPromoPanels, vehicleIndex, "vehicle");
    if (!panel || !panel->promoPanel) return false;
    if (GameManager::instance && GameManager::instance->OwnsTruck(vehicleIndex)) return false;
    const auto [position, price] = GetVehicleIAPPrice(static_cast<int>(RewardType::Vehicle), vehicleIndex);
    // No dollar figure of our own: an offer the store has not priced is not shown.
    if (position < 0 || price.empty()) return false;
    Show(panel->promoPanel, true);
    if (panel->promoPriceText) panel->promoPriceText->text = price;
    if (engine::ui::Button* button = panel->promoButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([position, vehicleIndex] {
            if (IAPUiManager::instance) IAPUiManager::instance->OnVehiclePromoPressed(position, vehicleIndex);
        });
    }
    return true;
}

void IAPUiManager::OnMoreTrucksPressed() {
    PlayBtnSound();
    UIController* hud = UIController::instance;
    for (int i = 0; i < static_cast<int>(vehiclesPromoPanels.size()); ++i)
        if (vehiclesPromoPanels[i].promoPanel && DisplayVehiclePromoPanel(i)) {
            // The offer leads into the shop on the PC panel, which the pause panel would cover.
            if (hud) Show(hud->pausePanel, false);
            return;
        }
    if (hud) hud->DisplayInstructions("You Own Every Truck On Sale!");
}

/*
 * Builds the shop from the StoreManager's product list, passes purchase requests to it and shows
 * the loading, success, failure and promotion panels. A product is named by its position in that
 * list, which promotion buttons hold on to until they are pressed, so the order must not change
 * while an offer is open. InitializeIAPPanel makes the product buttons and stores a handle to each
 * in its catalogue entry; refreshes and finished purchases find the button through it. A request
 * from OnIAPButtonClicked raises the loading panel, and the methods that report an outcome take it
 * down. Promotion handlers open the shop on a fixed tab first and then use that same request path.
 */
#include "ui/panels/IAPUiManager.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SoundController.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/purchases/StoreManager.h"
#include "ui/UIController.h"
#include "ui/panels/InAppBtn.h"
#include "ui/tutorial/GameTutorialManager.h"

using engine::Log;

IAPUiManager* IAPUiManager::instance = nullptr;

MOTEL_REGISTER_COMPONENT(
    IAPUiManager, MOTEL_METHOD(IAPUiManager, OnSubPanelBtnPressed), MOTEL_METHOD(IAPUiManager, OnIAPButtonClicked),
    MOTEL_METHOD(IAPUiManager, OnWatchAdsBttonClick), MOTEL_METHOD(IAPUiManager, CloseSuccessResponsePanel),
    MOTEL_METHOD(IAPUiManager, OnClickStorePanel), MOTEL_METHOD(IAPUiManager, OnCloseInAppPanel),
    MOTEL_METHOD(IAPUiManager, OnPromotionalRemoveAdsPressed), MOTEL_METHOD(IAPUiManager, OnClosePromotionalPanel),
    MOTEL_METHOD(IAPUiManager, OnCloseHolidayPromo), MOTEL_METHOD(IAPUiManager, OnCloseEmpPromoPanel),
    MOTEL_METHOD(IAPUiManager, OnCloseVehiclePromoPanel), MOTEL_METHOD(IAPUiManager, OnVehicleRvPanelBuyPressed),
    MOTEL_METHOD(IAPUiManager, OnEmployeeIAPPressed), MOTEL_METHOD(IAPUiManager, OnMoreTrucksPressed));

// Gives an empty list when there is no store, so callers can loop without checking for it.
// Otherwise the reference is to the store's own list, not to a snapshot.
const std::vector<InAppProduct>& IAPUiManager::Catalogue() {
    static const std::vector<InAppProduct> none;
    return StoreManager::instance ? StoreManager::instance->inAppProducts : none;
}

void IAPUiManager::Awake() { RegisterSingleInstance(this, instance, false); }

void IAPUiManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void IAPUiManager::Event(const std::string& name) const {
    if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

// The name of the sound comes from UIController, so the click is silent unless both singletons
// exist.
void IAPUiManager::PlayBtnSound() {
    if (SoundController::instance && UIController::instance)
        SoundController::instance->OnPlayInteractionSound(UIController::instance->uiButtonSound);
}

// ---------------- building the shop ----------------

void IAPUiManager::InitializeIAPPanel() {
    Show(loadingPanel, false);
    Show(failureResponsePanel, false);
    Show(successResponsePanel, false);
    CreateRandomOfferTimer();
    const IAPSubPanelBtnDisplay normal = btnDisplays.empty() ? IAPSubPanelBtnDisplay{} : btnDisplays[0];
    for (IAPSubPanels& tab : iapSubPanels) {
        // A look without a sprite name leaves the tab's present picture alone, while the text
        // colour is applied in either case.
        if (tab.subPanelBtn && !normal.btnImg.empty()) tab.subPanelBtn->sprite = normal.btnImg;
        if (tab.subPanelBtnTxt) tab.subPanelBtnTxt->color = normal.textColor;
        Show(tab.subPanel, false);
    }
    // Built again from scratch: the buttons of an earlier build go.
    for (IAPSubPanels& tab : iapSubPanels)
        if (engine::GameObject* container = tab.iapProductContainer.Get())
            for (int i = container->transform().childCount() - 1; i >= 0; --i) {
                // Children are removed from the last to the first, so detaching one does not shift
                // the indexes still to be visited. Each is hidden and detached at once, so the
                // container no longer holds it even if the destruction itself comes later.
                engine::GameObject& old = container->transform().GetChild(i)->gameObject();
                old.SetActive(false);
                old.transform().SetParent(nullptr);
                engine::Runtime::Current().Destroy(&old);
            }
    // One counter per tab, under the same index as iapSubPanels; deltaLength gathers the width of
    // the tab's row.
    std::vector<ProductsContainerCount> counts(iapSubPanels.size());
    // Taken directly and not through Catalogue(), because the loop writes the button handle back
    // into the store's entries.
    std::vector<InAppProduct>* products = StoreManager::instance ? &StoreManager::instance->inAppProducts : nullptr;
    for (size_t i = 0; products && i < products->size(); ++i) {
        InAppProduct& entry = (*products)[i];
        // The number of the category is the index of the tab, so the order of iapSubPanels in the
        // scene has to follow the IAPCategory values.
        const int tab = static_cast<int>(entry.inAppCategory);
        if (tab < 0 || tab >= static_cast<int>(iapSubPanels.size()) || !iapSubPanels[tab].iapProductContainer) {
            Log::Warning("Shop: " + entry.productID + " names tab " + std::to_string(tab) +
                         ", which is missing; skipped");
            continue;
        }
        engine::GameObject* container = iapSubPanels[tab].iapProductContainer.Get();
        engine::GameObject* made = engine::Runtime::Current().Instantiate(entry.iapBtnRef, &container->transform());
        InAppBtn* button = made ? made->GetComponent<InAppBtn>() : nullptr;
        if (!button) {
            Log::Warning("Shop: the button template " + entry.iapBtnRef + " of " + entry.productID +
                         " is not a product button; skipped");
            // The object already sits in the container at this point; left there, it would take up
            // a place in the row.
            if (made) engine::Runtime::Current().Destroy(made);
            continue;
        }
        // Named after its product, so that a script can find it.
        made->name = entry.productID.substr(entry.productID.rfind('.') + 1);
        // This handle is what RefreshProductButtons and OnSuccessPurchase use later. It is set
        // before the button receives the entry, so the button is given an entry that already knows
        // it.
        entry.displayBtnRef = made;
        button->OnInitializeIAPBtn(entry);
        counts[tab].productsCount += 1;
        auto* rect = made->GetComponent<engine::ui::RectTransform>();
        auto* layout = container->GetComponent<engine::ui::HorizontalLayoutGroup>();
        // Each button adds its own width and one gap: three buttons of 200 with a spacing of 20
        // add up to 660.
        counts[tab].deltaLength += (rect ? rect->sizeDelta.x : 0) + (layout ? layout->spacing : 0);
    }
    for (size_t t = 0; t < iapSubPanels.size(); ++t) {
        engine::GameObject* container = iapSubPanels[t].iapProductContainer.Get();
        if (!container) continue;
        auto* rect = container->GetComponent<engine::ui::RectTransform>();
        auto* layout = container->GetComponent<engine::ui::HorizontalLayoutGroup>();
        // The row gets its width from the sum above plus the left padding, so 660 with a padding
        // of 10 becomes 670. A tab without products shrinks to the padding alone.
        if (rect) rect->sizeDelta.x = counts[t].deltaLength + (layout ? layout->padding.left : 0);
    }
    built_ = true;
}

// Gives the existing buttons their entries again, for example after prices have changed, without
// rebuilding the rows. Entries with no living button are passed over.
void IAPUiManager::RefreshProductButtons() {
    if (!StoreManager::instance) return;
    for (const InAppProduct& entry : StoreManager::instance->inAppProducts)
        if (engine::GameObject* made = entry.displayBtnRef.Get())
            if (InAppBtn* button = made->GetComponent<InAppBtn>()) button->OnInitializeIAPBtn(entry);
}

// The click version of ShowTab, with sound and event. OpenShop goes through it too, so a promotion
// that opens the shop also sends a "Bank_" event.
void IAPUiManager::OnSubPanelBtnPressed(int id) {
    PlayBtnSound();
    if (id < 0 || id >= static_cast<int>(iapSubPanels.size())) {
        Log::Error("Shop: no tab " + std::to_string(id));
        return;
    }
    ShowTab(id);
    Event("Bank_" + std::to_string(id) + "_Prsd");
}

// The old tab is put away before the new one is shown. In the other order, choosing the current
// tab again would hide it.
void IAPUiManager::ShowTab(int id) {
    if (id < 0 || id >= static_cast<int>(iapSubPanels.size())) return;
    // Look 0 is the normal one and look 1 the selected one. With a single look configured the
    // selected tab looks like the rest.
    const IAPSubPanelBtnDisplay normal = btnDisplays.size() > 0 ? btnDisplays[0] : IAPSubPanelBtnDisplay{};
    const IAPSubPanelBtnDisplay selected = btnDisplays.size() > 1 ? btnDisplays[1] : normal;
    auto look = [](IAPSubPanels& tab, const IAPSubPanelBtnDisplay& d) {
        if (tab.subPanelBtn && !d.btnImg.empty()) tab.subPanelBtn->sprite = d.btnImg;
        if (tab.subPanelBtnTxt) tab.subPanelBtnTxt->color = d.textColor;
    };
    if (currentSubPanelId >= 0 && currentSubPanelId < static_cast<int>(iapSubPanels.size())) {
        Show(iapSubPanels[currentSubPanelId].subPanel, false);
        look(iapSubPanels[currentSubPanelId], normal);
    }
    currentSubPanelId = id;
    Show(iapSubPanels[id].subPanel, true);
    look(iapSubPanels[id], selected);
}

// `index` is a position in the catalogue, not within a tab. The loading panel goes up before the
// request: should the store answer during the call, the answer can still take the panel down,
// while in the reverse order it would stay up.
void IAPUiManager::OnIAPButtonClicked(int index) {
    ShowLoadingPanel();
    if (StoreManager::instance)
        StoreManager::instance->OnRequestPurchase(index);
    else
        OnFailPurchase("Unable To Purchase Item");
    PlayBtnSound();
}

// The same request by catalogue position, but without the loading panel and without a message when
// there is no store.
void IAPUiManager::OnWatchAdsBttonClick(int index) {
    if (StoreManager::instance) StoreManager::instance->OnRequestPurchase(index);
    PlayBtnSound();
}

void IAPUiManager::ShowLoadingPanel() { Show(loadingPanel, true); }

void IAPUiManager::HideLoadingPnael() { Show(loadingPanel, false); }

// The loading panel is hidden before the early return, so a second failure still clears it. While
// a failure is on display a further message is dropped, which keeps the first text readable and a
// single hide routine running.
void IAPUiManager::OnFailPurchase(const std::string& msg) {
    HideLoadingPnael();
    if (isFailurePanelDisplayed) return;
    isFailurePanelDisplayed = true;
    if (failureResponseText) failureResponseText->text = msg;
    Show(failureResponsePanel, true);
    StartRoutine(HideFailureAfter());
}

// Clearing the flag together with the panel is what allows the next failure to be shown; a failure
// within these two seconds is not.
engine::Routine IAPUiManager::HideFailureAfter() {
    co_await engine::WaitSeconds{2.0f};
    Show(failureResponsePanel, false);
    isFailurePanelDisplayed = false;
}

// An empty icon keeps the picture already there. Unlike the failure panel this one has no timer
// and waits to be closed.
void IAPUiManager::EnableSuccessResponsePanel(const std::string& msg, const std::string& icon) {
    HideLoadingPnael();
    if (successResponseImage && !icon.empty()) successResponseImage->sprite = icon;
    ShowShopText(successResponseText.Get(), msg);
    Show(successResponsePanel, true);
}

void IAPUiManager::CloseSuccessResponsePanel() {
    Show(successResponsePanel, false);
    PlayBtnSound();
}

// Only the product's own button is updated here; the success message comes separately through
// EnableSuccessResponsePanel.
void IAPUiManager::OnSuccessPurchase(const InAppProduct& product) {
    HideLoadingPnael();
    if (engine::GameObject* made = product.displayBtnRef.Get())
        if (InAppBtn* button = made->GetComponent<InAppBtn>()) button->OnSuccessPurchase();
    // The store has the game saved before it ends the transaction.
}

// ---------------- the special offer's countdown ----------------

void IAPUiManager::CreateRandomOfferTimer() { specialOfferTimer = engine::Random::Range(6.0f, 24.0f) * 3600.0f; }

// A negative time counts as zero, and the parts are not padded: 3725 seconds give "End In: 1:2:5".
std::string IAPUiManager::OfferTimerString(float seconds) {
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    return "End In: " + std::to_string(s / 3600) + ":" + std::to_string((s % 3600) / 60) + ":" + std::to_string(s % 60);
}

std::string IAPUiManager::GetOfferTimerString() const { return OfferTimerString(specialOfferTimer); }

void IAPUiManager::Update() {
    // The pause panel closed over the store view: the PC panel gets its shop page back.
    if (shopPageHome_ && !(mainInAppPanel && mainInAppPanel->activeInHierarchy())) ReturnShopPage();
    // When the time runs out a new span of 6 to 24 hours is drawn, so the offer's clock starts
    // over instead of stopping at zero.
    specialOfferTimer -= engine::Time::deltaTime();
    if (specialOfferTimer < 0) CreateRandomOfferTimer();
}

void IAPUiManager::SetSpecialPkgProduct(const InAppProduct& product) {
    specialPkgProduct = product;
    hasSpecialPkg = true;
}

// ---------------- promotions ----------------

void IAPUiManager::OpenShop(int tab) {
    // The shop opens first and the tab is chosen second, so the requested tab wins over any that
    // the opening itself may select.
    if (UIController::instance) UIController::instance->OnPressCashContainer();
    OnSubPanelBtnPressed(tab);
}

void IAPUiManager::Hide(PromoPanels& panel) { Show(panel.promoPanel, false); }

// The result points into the given list. `what` only completes the warning, as in "no staff offer
// panel 9".
IAPUiManager::PromoPanels* IAPUiManager::PanelAt(std::vector<PromoPanels>& panels, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        Log::Warning(std::string("Shop: no ") + what + " offer panel " + std::to_string(index));
        return nullptr;
    }
    return &panels[index];
}

// Only SingleItem products count, so a package that happens to remove ads as well is not picked.
// The result is a catalogue position that OnIAPButtonClicked can take directly.
int IAPUiManager::FirstRemoveAdsEntry() const {
    const auto& products = Catalogue();
    for (size_t i = 0; i < products.size(); ++i)
        if (products[i].inAppCategory == IAPCategory::SingleItem && products[i].HasReward(RewardType::RemoveAds))
            return static_cast<int>(i);
    return -1;
}

// Shown only once the "Open_Motel" tutorial is complete, the store is initialised and the product
// has a price. Each unmet condition returns quietly, so a later call can still succeed.
void IAPUiManager::EnablePromotionalPanel() {
    GameTutorialManager* tutorial = GameTutorialManager::instance;
    if (!tutorial || !tutorial->IsAreaTutorialComplete("Open_Motel")) return;
    if (!StoreManager::instance || !StoreManager::instance->isIAPInitialized) return;
    const int entry = FirstRemoveAdsEntry();
    const std::string price = entry >= 0 ? Catalogue()[entry].localizedPriceString : "";
    // An unknown price is no reason to show a made-up one: the offer waits for the store's.
    if (price.empty()) return;
    Show(promotionalPanel, true);
    ShowShopText(promotionalPriceText.Get(), "REMOVE ADS (" + price + ")");
    Event("PrmPnlDsplyd");
}

// The position is looked up again here, so it holds even if the catalogue changed after the panel
// was shown. With no such product the shop opens without a request.
void IAPUiManager::OnPromotionalRemoveAdsPressed() {
    OpenShop(2);
    const int entry = FirstRemoveAdsEntry();
    if (entry >= 0) OnIAPButtonClicked(entry);
    Show(promotionalPanel, false);
    Event("PrmRmvPrsd");
}

void IAPUiManager::OnClosePromotionalPanel() {
    Show(promotionalPanel, false);
    PlayBtnSound();
    Event("PrmRmvClsd");
}

void IAPUiManager::EnableHolidayPackPromotionalPanel() {
    const int position = StoreManager::instance ? StoreManager::instance->IndexOf(holidayPackProductId) : -1;
    if (position < 0) return;
    const std::string& price = Catalogue()[position].localizedPriceString;
    if (price.empty()) return;  // the store has not priced it
    Show(holidayPackPromo.promoPanel, true);
    if (holidayPackPromo.promoPriceText) holidayPackPromo.promoPriceText->text = price;
    if (engine::ui::Button* button = holidayPackPromo.promoButton.Get()) {
        // The button keeps its listeners from one display to the next; without this line a press
        // after the second display would send two requests.
        button->onClick.RemoveAllListeners();
        // The position is captured by value, and the manager is looked up at the time of the
        // press, so the listener holds no pointer that could go stale.
        button->onClick.AddListener([position] {
            if (IAPUiManager::instance) IAPUiManager::instance->OnHolidayPromoPressed(position);
        });
    }
    Event("PromoHldy_Dsply");
}

void IAPUiManager::OnHolidayPromoPressed(int index) {
    OpenShop(0);
    OnIAPButtonClicked(index);
    Hide(holidayPackPromo);
    Event("PrmHldyPrsd");
}

void IAPUiManager::OnCloseHolidayPromo() {
    Hide(holidayPackPromo);
    PlayBtnSound();
    Event("PrmHldyClsd");
}

// Packs the reward types into panel positions 0 to 13: 0 to 4 stay as they are and 10 to 18 move
// down by five, so 10 becomes 5 and 18 becomes 13. Types 5 to 9 and everything outside give -1.
int IAPUiManager::DepartmentOf(RewardType type) {
    const int v = static_cast<int>(type);
    if (v >= 0 && v <= 4) return v;
    if (v >= 10 && v <= 18) return v - 5;
    return -1;
}

// Ties the department's panel to the first package that rewards this department, in catalogue
// order; the return after the event stops later packages from replacing its price and listener.
void IAPUiManager::DisplayEmployeePromoPanel(int departmentType) {
    PromoPanels* panel = PanelAt(employeePromoPanels, departmentType, "staff");
    if (!panel) return;
    Show(panel->promoPanel, true);
    const auto& products = Catalogue();
    for (size_t i = 0; i < products.size(); ++i) {
        const InAppProduct& p = products[i];
        // A package with four rewards still qualifies; one with five is left out.
        if (p.inAppCategory != IAPCategory::Package || p.rewards.size() > 4) continue;
        int department = -1;
        for (const RewardItem& r : p.rewards) {
            // A reward without a department does not reset the value, so the last department found
            // stands. Looking for department 5 in rewards of types 2 and 10, the first gives 2 and
            // is passed over, the second gives 5 and matches.
            if (DepartmentOf(r.rewardType) >= 0) department = DepartmentOf(r.rewardType);
            if (department != departmentType) continue;
            if (panel->promoPriceText) panel->promoPriceText->text = p.localizedPriceString;
            if (engine::ui::Button* button = panel->promoButton.Get()) {
                // The listener runs long after this loop, so it gets the position, which is also
                // what the purchase request expects.
                const int position = static_cast<int>(i);
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([position, departmentType] {
                    if (IAPUiManager::instance)
                        IAPUiManager::instance->OnEmployeePromoPressed(position, departmentType);
                });
            }
            Event("PromoEmp_" + std::to_string(departmentType) + "_Dsply");
            return;
        }
    }
}

// The two numbers are different kinds of index: `id` is a catalogue position for the purchase,
// `departmentId` picks the panel to hide and names the event.
void IAPUiManager::OnEmployeePromoPressed(int id, int departmentId) {
    OpenShop(0);
    OnIAPButtonClicked(id);
    if (PromoPanels* panel = PanelAt(employeePromoPanels, departmentId, "staff")) Hide(*panel);
    Event("PromoEmp_" + std::to_string(departmentId) + "_Prsd");
}

// The close button does not say which offer it belongs to, so all staff panels are hidden.
void IAPUiManager::OnCloseEmpPromoPanel() {
    for (PromoPanels& p : employeePromoPanels) Hide(p);
    Event("PrmEmpClsd");
}

// `type` is the number of a RewardType, not the packed department that DisplayEmployeePromoPanel
// takes: 10 here matches department 5 there. If no product in the Employees category carries it,
// the shop is left open on tab 1 without a request.
void IAPUiManager::OnEmployeeIAPPressed(int type) {
    OpenShop(1);
    const auto& products = Catalogue();
    for (size_t i = 0; i < products.size(); ++i)
        if (products[i].inAppCategory == IAPCategory::Employees &&
            products[i].HasReward(static_cast<RewardType>(type))) {
            OnIAPButtonClicked(static_cast<int>(i));
            return;
        }
}

// `id` is a catalogue position, while `type` is the position of the panel in vehiclesPromoPanels.
void IAPUiManager::OnVehiclePromoPressed(int id, int type) {
    OpenShop(3);
    OnIAPButtonClicked(id);
    if (PromoPanels* panel = PanelAt(vehiclesPromoPanels, type, "vehicle")) Hide(*panel);
    Event("PromoVeh_" + std::to_string(type) + "_Prsd");
}

void IAPUiManager::OnVehicleRvPanelBuyPressed(int id) {
    // Turns away the -1 that GetVehicleIAPPrice gives when no product matches, before the shop is
    // opened.
    if (id < 0) return;
    OpenShop(3);
    OnIAPButtonClicked(id);
    Event("VehIAP_" + std::to_string(id) + "_Prsd");
}

void IAPUiManager::OnCloseVehiclePromoPanel() {
    for (PromoPanels& p : vehiclesPromoPanels) Hide(p);
    Event("PrmVehClsd");
}

// Searches in the same way as OnEmployeeIAPPressed, so the price shown is that of the product a
// press would request. Empty when no product matches.
std::string IAPUiManager::GetEmployeeIAPPrice(int type) const {
    for (const InAppProduct& p : Catalogue())
        if (p.inAppCategory == IAPCategory::Employees && p.HasReward(static_cast<RewardType>(type)))
            return p.localizedPriceString;
    return "";
}

// For a vehicle reward `amount` is compared with the vehicle's index and is not a quantity. If the
// product at position 7 has a reward of the given type with amount 2, a query for vehicle 2
// returns 7 and that product's price; the position can go straight to OnVehicleRvPanelBuyPressed.
std::pair<int, std::string> IAPUiManager::GetVehicleIAPPrice(int type, int vehicleIndex) const {
    const auto& products = Catalogue();
    for (size_t i = 0; i < products.size(); ++i) {
        if (products[i].inAppCategory != IAPCategory::VehiclePackage) continue;
        for (const RewardItem& r : products[i].rewards)
            if (static_cast<int>(r.rewardType) == type && r.amount == vehicleIndex)
                return {static_cast<int>(i), products[i].localizedPriceString};
    }
    return {-1, ""};
}

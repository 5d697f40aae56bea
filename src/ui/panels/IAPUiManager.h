#pragma once
// The gameplay scene's in-app shop (the PC panel's SHOP tab): one tab per product category with
// a button per catalogue product, the loading, failure and success panels, the pause panel's
// store view, and the promotions that lead into the shop: the remove-ads offer after
// interstitials, the holiday pack after the tutorial, the staff and vehicle offers and the
// special package's countdown.
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/purchases/InAppProduct.h"

class IAPUiManager : public engine::Component {
public:
    static IAPUiManager* instance;

    struct IAPSubPanels {
        engine::Handle<engine::ui::Image> subPanelBtn;
        engine::Handle<engine::ui::Text> subPanelBtnTxt;
        engine::Handle<engine::GameObject> subPanel;
        engine::Handle<engine::GameObject> iapProductContainer;
        MOTEL_FIELDS(IAPSubPanels, FIELD(subPanelBtn), FIELD(subPanelBtnTxt), FIELD(subPanel),
                     FIELD(iapProductContainer))
    };
    // Element 0 the normal look of a tab button, element 1 the selected one.
    struct IAPSubPanelBtnDisplay {
        std::string btnImg;
        engine::Color textColor{1, 1, 1, 1};
        MOTEL_FIELDS(IAPSubPanelBtnDisplay, FIELD(btnImg), FIELD(textColor))
    };
    struct ProductsContainerCount {
        int productsCount = 0;
        float deltaLength = 0;
    };
    struct PromoPanels {
        engine::Handle<engine::GameObject> promoPanel;
        engine::Handle<engine::ui::Button> promoButton;
        engine::Handle<engine::ui::Text> promoPriceText;
        MOTEL_FIELDS(PromoPanels, FIELD(promoPanel), FIELD(promoButton), FIELD(promoPriceText))
    };

    // Scene values.
    engine::Handle<engine::GameObject> loadingPanel;
    engine::Handle<engine::GameObject> failureResponsePanel;
    engine::Handle<engine::ui::Text> failureResponseText;
    engine::Handle<engine::GameObject> successResponsePanel;
    engine::Handle<engine::ui::Image> successResponseImage;
    engine::Handle<engine::ui::Text> successResponseText;
    std::vector<IAPSubPanelBtnDisplay> btnDisplays;
    // Indexed by IAPCategory.
    std::vector<IAPSubPanels> iapSubPanels;
    engine::Handle<engine::GameObject> mainInAppPanel;
    // The shop's tabs and pages (the PC panel's SHOP page), which the pause panel's store view
    // borrows into its container while it is open.
    engine::Handle<engine::GameObject> shopPage;
    engine::Handle<engine::GameObject> storeViewContainer;
    engine::Handle<engine::GameObject> promotionalPanel;
    engine::Handle<engine::ui::Text> promotionalPriceText;
    PromoPanels holidayPackPromo;
    // Indexed by department number (DepartmentOf).
    std::vector<PromoPanels> employeePromoPanels;
    // Indexed by the truck's position in the vehicle catalogue (a Vehicle reward's amount).
    std::vector<PromoPanels> vehiclesPromoPanels;
    // The product the holiday offer sells.
    std::string holidayPackProductId = "com.drovane.motelsim.holiday_pack";
    MOTEL_FIELDS(IAPUiManager, FIELD(loadingPanel), FIELD(failureResponsePanel), FIELD(failureResponseText),
                 FIELD(successResponsePanel), FIELD(successResponseImage), FIELD(successResponseText),
                 FIELD(btnDisplays), FIELD(iapSubPanels), FIELD(mainInAppPanel), FIELD(shopPage),
                 FIELD(storeViewContainer), FIELD(promotionalPanel), FIELD(promotionalPriceText),
                 FIELD(holidayPackPromo), FIELD(employeePromoPanels), FIELD(vehiclesPromoPanels),
                 FIELD(holidayPackProductId))

    int currentSubPanelId = -1;
    bool isFailurePanelDisplayed = false;
    float specialOfferTimer = 0;
    InAppProduct specialPkgProduct;
    bool hasSpecialPkg = false;

    // ---- the shop ----
    void InitializeIAPPanel();
    // The buttons show the catalogue again (the store has told its prices).
    void RefreshProductButtons();
    void OnSubPanelBtnPressed(int id);
    void OnIAPButtonClicked(int index);
    void OnWatchAdsBttonClick(int index);
    void ShowLoadingPanel();
    void HideLoadingPnael();
    // The message as given (not localized) for 2 s; one at a time.
    void OnFailPurchase(const std::string& msg);
    void EnableSuccessResponsePanel(const std::string& msg, const std::string& icon);
    void CloseSuccessResponsePanel();
    void PlayBtnSound();
    // After the store granted a product: its button announces it.
    void OnSuccessPurchase(const InAppProduct& product);
    void OnClickStorePanel();
    void OnCloseInAppPanel();
    // The store view hidden without a click (the pause panel opening, the settings), the shop
    // page back on the PC panel.
    void HideStoreView();

    // ---- promotions ----
    void CreateRandomOfferTimer();
    // "End In: h:m:s".
    std::string GetOfferTimerString() const;
    static std::string OfferTimerString(float seconds);
    void SetSpecialPkgProduct(const InAppProduct& product);
    void CheckSpecialPkgDeliveredComplete() {}
    void EnablePromotionalPanel();
    void OnPromotionalRemoveAdsPressed();
    void OnClosePromotionalPanel();
    void EnableHolidayPackPromotionalPanel();
    void OnHolidayPromoPressed(int index);
    void OnCloseHolidayPromo();
    void DisplayEmployeePromoPanel(int departmentType);
    void OnEmployeePromoPressed(int id, int departmentId);
    void OnCloseEmpPromoPanel();
    void OnEmployeeIAPPressed(int type);
    void OnVehiclePromoPressed(int id, int type);
    void OnVehicleRvPanelBuyPressed(int id);
    void OnCloseVehiclePromoPanel();
    // The offer of the truck at `vehicleIndex`: shown with its price and a buy listener while
    // the shop sells it; nothing when the truck is owned, unsold or not priced.
    bool DisplayVehiclePromoPanel(int vehicleIndex);
    // The pause panel's MORE TRUCKS button: the offer of the first truck on sale the player
    // does not own.
    void OnMoreTrucksPressed();
    std::string GetEmployeeIAPPrice(int type) const;
    std::pair<int, std::string> GetVehicleIAPPrice(int type, int vehicleIndex) const;
    // A staff reward's department: 0-4 for the first five staff kinds, 5-13 for the others,
    // -1 for rewards that are no staff.
    static int DepartmentOf(RewardType type);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static const std::vector<InAppProduct>& Catalogue();
    engine::Routine HideFailureAfter();
    // Tab `id` open with its selected look, the one open before closed.
    void ShowTab(int id);
    // The shop page into the store view, and back where it came from.
    void BorrowShopPage();
    void ReturnShopPage();
    // The PC panel on its shop tab (the cash counter's way in), then the promotion's own tab.
    void OpenShop(int tab);
    void Event(const std::string& name) const;
    int FirstRemoveAdsEntry() const;
    void Hide(PromoPanels& panel);
    PromoPanels* PanelAt(std::vector<PromoPanels>& panels, int index, const char* what);
    bool built_ = false;
    // Where the borrowed shop page came from.
    engine::Handle<engine::GameObject> shopPageHome_;
    int shopPageSibling_ = 0;
    bool shopPageWasActive_ = false;
};

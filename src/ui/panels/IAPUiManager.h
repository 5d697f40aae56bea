#pragma once
#include <string>

#include "platform/runtime/GameObject.h"
#include "services/purchases/InAppProduct.h"

class IAPUiManager : public engine::Component {
public:
    static IAPUiManager* instance;

    void InitializeIAPPanel() {}
    void CheckSpecialPkgDeliveredComplete() {}
    void EnableHolidayPackPromotionalPanel() {}
    // Opens a page of the shop tab.
    void OnSubPanelBtnPressed(int subPanel) {}
    // The remove-ads offer; its panel is not built yet, so nothing shows.
    void EnablePromotionalPanel() {}
    // The outcome of a purchase; the panels are not built yet, so they go to the log.
    void OnFailPurchase(const std::string& msg);
    void OnSuccessPurchase(const InAppProduct& product);

    void Awake() override;
    void OnDestroy() override;
};

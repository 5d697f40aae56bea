#pragma once
#include "platform/runtime/GameObject.h"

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

    void Awake() override;
    void OnDestroy() override;
};

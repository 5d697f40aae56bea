/*
 * A component reached through a static pointer; its inline panel calls have empty bodies, so
 * calling them has no effect.
 */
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

    void Awake() override;
    void OnDestroy() override;
};

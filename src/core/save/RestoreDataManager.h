#pragma once
// Remembers the purchases that must survive a data reset and writes them back at the end of
// the next menu start-up.
#include "platform/runtime/GameObject.h"

class RestoreDataManager : public engine::Component {
public:
    static RestoreDataManager* instance;

    // Something is waiting to be restored.
    bool restorePurchasedInApps = false;

    void RecoverRestoredData();

    void Awake() override;
    void OnDestroy() override;
};

/*
 * Looks plazas up by walking the list for a city number, so when two entries share a city the
 * first one answers for both the query and the mark. A city with no entry reads as unpaid, and
 * marking it changes nothing.
 */
#include "vehicles/toll/TollplazaManager.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/SingleInstance.h"

TollplazaManager* TollplazaManager::instance = nullptr;

void TollplazaManager::Start() {
    // The first manager to start takes the slot; a later one leaves it as it is.
    if (!instance) instance = this;
}

void TollplazaManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

bool TollplazaManager::IsTollPlazaForCityPaid(int city) const {
    for (const TollPlaza& plaza : tollPlazas)
        if (static_cast<int>(plaza.tollPlazaRelatedCity) == city) return plaza.isTollPaid;
    return false;
}

void TollplazaManager::SetTollPlazaForCityPaid(int city) {
    for (TollPlaza& plaza : tollPlazas)
        if (static_cast<int>(plaza.tollPlazaRelatedCity) == city) {
            plaza.isTollPaid = true;
            return;
        }
}

void TollplazaManager::OnResetTollPlazaStates() {
    for (TollPlaza& plaza : tollPlazas) plaza.isTollPaid = plaza.isEnterTollPlaza = false;
}

MOTEL_REGISTER_COMPONENT(TollplazaManager, MOTEL_METHOD(TollplazaManager, OnResetTollPlazaStates),
                         MOTEL_METHOD(TollplazaManager, OnEnterTollPlaza),
                         MOTEL_METHOD(TollplazaManager, OnExitTollPlaza));

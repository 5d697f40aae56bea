#pragma once
// The toll plazas of the road: per city, whether the running job has paid its toll. A city's
// toll is charged once per job; the end of a job clears every flag.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "vehicles/city/Cities.h"

#include "vehicles/toll/TollBarrierTrigger.h"

struct TollPlaza {
    Cities tollPlazaRelatedCity = Cities::None;
    std::vector<engine::Handle<TollBarrierTrigger>> tollBarrierTriggers;
    bool isTollPaid = false;
    bool isEnterTollPlaza = false;
    MOTEL_FIELDS(TollPlaza, FIELD(tollPlazaRelatedCity), FIELD(tollBarrierTriggers), FIELD(isTollPaid),
                 FIELD(isEnterTollPlaza))
};

class TollplazaManager : public engine::Component {
public:
    static TollplazaManager* instance;

    std::vector<TollPlaza> tollPlazas;
    MOTEL_FIELDS(TollplazaManager, FIELD(tollPlazas))
    bool isEnterTollplaza = false;

    bool IsTollPlazaForCityPaid(int city) const;
    void SetTollPlazaForCityPaid(int city);
    void OnResetTollPlazaStates();
    void OnEnterTollPlaza() { isEnterTollplaza = true; }
    void OnExitTollPlaza() { isEnterTollplaza = false; }

    void Start() override;
    void OnDestroy() override;
};

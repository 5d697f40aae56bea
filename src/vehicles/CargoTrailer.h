#pragma once
// The game's fields on a trailer: the third-person camera values while it is hitched, its hitch
// point and where cargo goes.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class CargoTrailer : public engine::Component {
public:
    float tpsCameraDistance = 22;
    float tpsCameraHeight = 6;
    engine::Handle<engine::GameObject> trailerAttachPoint;
    std::vector<engine::Handle<engine::GameObject>> cargoLoadAreas;
    MOTEL_FIELDS(CargoTrailer, FIELD(tpsCameraDistance), FIELD(tpsCameraHeight), FIELD(trailerAttachPoint),
                 FIELD(cargoLoadAreas))
};

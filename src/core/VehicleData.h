#pragma once
// One truck of the catalogue, a data asset under assets/DataLoad/VehicleData/. Its
// `vehicleIndex` is also its catalogue position, its template's position in the vehicle kit's
// list and its showroom copy's position: the catalogue keeps indexes 0, 1, 2, ... without gaps.
#include <string>

#include "platform/runtime/Fields.h"

struct VehicleData {
    std::string vehicleName;
    int vehicleIndex = 0;
    int requiredLevel = 0;
    int vehiclePrice = 0;
    int rvMaxCounter = 0;
    std::string vehicleChasis;
    std::string vehicleImage;  // asset path
    MOTEL_FIELDS(VehicleData, FIELD(vehicleName), FIELD(vehicleIndex), FIELD(requiredLevel), FIELD(vehiclePrice),
                 FIELD(rvMaxCounter), FIELD(vehicleChasis), FIELD(vehicleImage))
};

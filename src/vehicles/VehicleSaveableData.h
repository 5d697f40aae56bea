#pragma once
// The vehicle save record ("_vehicleSaveableData"): the tank level of every truck driven.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"

struct VehiclesData {
    std::string vehicleName;
    int vehicleIndex = 0;
    float vehicleRemainingFuel = 0;
    MOTEL_FIELDS(VehiclesData, FIELD(vehicleName), FIELD(vehicleIndex), FIELD(vehicleRemainingFuel))
};

struct VehicleSaveableData {
    std::vector<VehiclesData> vehiclesData;
    MOTEL_FIELDS(VehicleSaveableData, FIELD(vehiclesData))
};

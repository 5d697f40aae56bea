/*
 * Plain data for the trucks: a list of entries with their purchase state, and the index of the
 * selected one.
 */
#pragma once
// The owned trucks, saved under "_vehiclesData" (menu copy "_MvehiclesData").
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"

struct TruckDynamicData {
    std::string vehicleName;
    int vehicleIndex = 0;
    bool isPurchased = false;
    int rvWatchedCounter = 0;
    MOTEL_FIELDS(TruckDynamicData, FIELD(vehicleName), FIELD(vehicleIndex), FIELD(isPurchased), FIELD(rvWatchedCounter))
};

struct PurchasedVehiclesData {
    // -1 is no valid index, so a fresh record selects none.
    int currentSelectedTruckIndex = -1;
    // The leading :: is needed because the member bears the type's own name.
    std::vector<::TruckDynamicData> TruckDynamicData;
    MOTEL_FIELDS(PurchasedVehiclesData, FIELD(currentSelectedTruckIndex), FIELD(TruckDynamicData))
};

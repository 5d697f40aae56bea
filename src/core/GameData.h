/*
 * Holds one game's business progress as plain public data, with the starting values of a new game;
 * it has no logic of its own.
 */
#pragma once
// The business record, saved under "_gameData".
#include <string>

#include "platform/runtime/Fields.h"

struct GameData {
    int currentDay = 1;
    int tutorialBuild = 0;
    float currentTime = 0;
    std::string motelName = "MOTEL";
    bool motelOpenStatus = false;
    bool stationOpenStatus = false;
    bool superStoreOpenStatus = false;
    bool poolOpenStatus = false;
    bool sellmachinePurchased = false;
    bool gymOpenStatus = false;
    bool laundaryOpenStatus = false;
    bool carwasherOpenStatus = false;
    bool cafeOpenStatus = false;
    int motelCustomerServed = 0;

    // A member declared above has to be named here too, because this list is what the field system
    // knows of the record.
    MOTEL_FIELDS(GameData, FIELD(currentDay), FIELD(tutorialBuild), FIELD(currentTime), FIELD(motelName),
                 FIELD(motelOpenStatus), FIELD(stationOpenStatus), FIELD(superStoreOpenStatus), FIELD(poolOpenStatus),
                 FIELD(sellmachinePurchased), FIELD(gymOpenStatus), FIELD(laundaryOpenStatus),
                 FIELD(carwasherOpenStatus), FIELD(cafeOpenStatus), FIELD(motelCustomerServed))
};

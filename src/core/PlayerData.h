#pragma once
// The player record, saved under "Player" (menu copy "MPlayer").
#include <optional>
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Math.h"

struct PlayerData {
    std::string playerName = "Enter Name";
    std::string companyName = "Enter Company Name";
    int avatarIndex = 0;
    int companyLogoIndex = 0;
    int playerCountryId = 0;
    int playerCash = 10000;
    int playerBlitz = 100;
    int playerXP = 0;
    int playerLevel = 1;
    int playerOrderRecieveCount = 0;
    int playerRewardGivenState = 1;
    int selectedQualitySettings = 0;
    int selectedLanguage = 0;
    int playerTotalSpending = 0;
    bool qualityPnlDisplayed = false;
    bool initialLocalizationSet = false;
    engine::Vector3 playerPosition{};
    engine::Quaternion playerRotation{};
    // Null until the player first leaves; the file format writes it as null.
    std::optional<std::string> utcforwelcomebackreward;
    bool isRemoveAdPurchase = false;
    int tutorialCompleteIndex = 0;
    std::optional<std::string> playerAccountId;
    int mobileControllerIndex = 0;
    int currentCitySelectedId = 0;
    bool isProfileCreated = false;
    // A sell machine bought outside a gameplay run, given to the business at the next one.
    bool sellMachinePending = false;

    MOTEL_FIELDS(PlayerData, FIELD(playerName), FIELD(companyName), FIELD(avatarIndex), FIELD(companyLogoIndex),
                 FIELD(playerCountryId), FIELD(playerCash), FIELD(playerBlitz), FIELD(playerXP), FIELD(playerLevel),
                 FIELD(playerOrderRecieveCount), FIELD(playerRewardGivenState), FIELD(selectedQualitySettings),
                 FIELD(selectedLanguage), FIELD(playerTotalSpending), FIELD(qualityPnlDisplayed),
                 FIELD(initialLocalizationSet), FIELD(playerPosition), FIELD(playerRotation),
                 FIELD(utcforwelcomebackreward), FIELD(isRemoveAdPurchase), FIELD(tutorialCompleteIndex),
                 FIELD(playerAccountId), FIELD(mobileControllerIndex), FIELD(currentCitySelectedId),
                 FIELD(isProfileCreated), FIELD(sellMachinePending))
};

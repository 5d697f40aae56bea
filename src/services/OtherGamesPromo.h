#pragma once
// An in-world board advertising another game of the maker: hovering shows its text, using it
// opens that game's store page with campaign parameters and logs "cross_promo_click". The
// page address comes from the services setting "storePageBase".
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

class OtherGamesPromo : public engine::Component, public InteractableObjects {
public:
    std::string showMsg;
    std::string gameToPromote;
    // The promoted game's package id in the store.
    std::string url;
    MOTEL_FIELDS(OtherGamesPromo, FIELD(showMsg), FIELD(gameToPromote), FIELD(url))

    // The page address: the configured base, then the package id and the campaign query, both
    // percent-encoded; empty when no https base is configured.
    static std::string PageAddress(const std::string& base, const std::string& packageId, const std::string& game);
    // The campaign query appended to the page address.
    static std::string CampaignQuery(const std::string& game);

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override {}
};

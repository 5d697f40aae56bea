/*
 * Turns a promo board's fields into a hover notice and a tagged store link. The link is the store
 * address for the promoted package followed by a campaign query built from the lower-cased game
 * name. OnInteract opens it and then reports the click under the same campaign name.
 */
#include "services/OtherGamesPromo.h"

#include <cctype>

#include "platform/runtime/App.h"
#include "platform/runtime/Registry.h"
#include "services/FirebaseManager.h"
#include "services/ServicesHost.h"
#include "services/StorePage.h"

namespace {
std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

std::string OtherGamesPromo::PageAddress(const std::string& base, const std::string& packageId,
                                         const std::string& game) {
    std::string page = StorePage::Address(base, packageId);
    return page.empty() ? "" : page + CampaignQuery(game);
}

// The leading "&" means this can only follow an address that already has a query. "Sky Run" gives
// the campaign "velmora_to_sky run_promo", whose space is why it is encoded.
std::string OtherGamesPromo::CampaignQuery(const std::string& game) {
    return "&utm_source=velmora_game&utm_medium=in_app&utm_campaign=" +
           StorePage::PercentEncode("velmora_to_" + Lower(game) + "_promo");
}

void OtherGamesPromo::OnHoverItems() { ServicesHost::Get().ShowHoverNotice(showMsg); }

void OtherGamesPromo::OnInteract() {
    if (url.empty()) return;
    std::string page = StorePage::ConfiguredAddress(url);
    // Without a page nothing opens and no click is logged.
    if (page.empty()) return;
    engine::App::OpenURL(page + CampaignQuery(gameToPromote));
    std::string game = Lower(gameToPromote);
    if (FirebaseManager::instance)
        FirebaseManager::instance->CallAdImpressionEvent(
            "cross_promo_click",
            {{"promo_campaign", "velmora_to_" + game + "_promo"}, {"promo_target", game + "_game"}});
}

MOTEL_REGISTER_COMPONENT(OtherGamesPromo);

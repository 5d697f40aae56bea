/*
 * Turns the use of a promotion board into a store page visit. OnInteract builds the address
 * through PageAddress, opens it and only then reports the click, so a board without a package id
 * or an https base neither opens nor reports anything. Hovering only drives the UI text and
 * interaction state.
 */
#include "services/OtherGamesPromo.h"

#include <cctype>
#include <cstdio>

#include "core/GameManager.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/sdk/SdkServices.h"
#include "ui/UIController.h"

namespace {
std::string Lower(std::string text) {
    // The unsigned cast is required: tolower is undefined for negative values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

std::string OtherGamesPromo::PercentEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // Other bytes are escaped one by one, so a space becomes %20 and a two-byte UTF-8 letter
        // becomes two escapes.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string OtherGamesPromo::PageAddress(const std::string& base, const std::string& packageId, const std::string& game) {
    if (base.rfind("https://", 0) != 0) return "";
    // The base goes in unchanged and must end where the package id belongs, with its query already
    // open, since the campaign parameters follow with '&'. A game "Night Inn" appears as
    // night%20inn.
    return base + PercentEncode(packageId) + "&utm_source=velmora_game&utm_medium=in_app&utm_campaign=" +
           PercentEncode("velmora_to_" + Lower(game) + "_promo");
}

void OtherGamesPromo::OnHoverItems() {
    if (UIController* ui = UIController::instance) {
        ui->DisplayHoverObjectName(showMsg, true, HoverInstructionType::Warning);
        ui->OnChangeInteraction(0, true);
    }
}

void OtherGamesPromo::OnInteract() {
    if (url.empty()) return;
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    std::string address = PageAddress(sdk ? sdk->settings().String("storePageBase") : "", url, gameToPromote);
    if (address.empty()) {
        engine::Log::Warning("No https store page address is configured; the promotion board opens nothing");
        return;
    }
    engine::App::OpenURL(address);
    // The event carries the lowercased name without percent-encoding, so "Night Inn" gives the
    // target "night inn_game".
    std::string game = Lower(gameToPromote);
    if (GameManager::instance)
        GameManager::instance->CallFireBase("cross_promo_click", {{"promo_campaign", "velmora_to_" + game + "_promo"},
                                                                  {"promo_target", game + "_game"}});
}

MOTEL_REGISTER_COMPONENT(OtherGamesPromo);

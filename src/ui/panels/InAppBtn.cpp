/*
 * Fills a shop button from a product, turns a press into a purchase request and reports the
 * granted result. The base class's initialiser keeps a copy of the product, which the reward
 * texts, the rows, the press and the success steps all read later, so it has to run before any of
 * them. The kinds build on it by overriding the wording and by adding reward rows or a countdown.
 * A press ends at the request to the store; the success message and the cash animation run
 * separately, through OnSuccessPurchase.
 */
#include "ui/panels/InAppBtn.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/Button.h"
#include "services/purchases/StoreManager.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"
#include "ui/panels/IAPUiManager.h"

using engine::Log;

MOTEL_REGISTER_COMPONENT(FreeCurrencyBtn);
MOTEL_REGISTER_COMPONENT(InAppCurrencyBtn);
MOTEL_REGISTER_COMPONENT(InAppEmployeeBtn);
MOTEL_REGISTER_COMPONENT(InAppPackageBtn);
MOTEL_REGISTER_COMPONENT(InAppToolPkg);
MOTEL_REGISTER_COMPONENT(InAppSpecialPkg);
MOTEL_REGISTER_COMPONENT(InAppVehicleBtn);

// A null text is ignored, so callers can pass optional labels and failed component lookups
// straight in.
void ShowShopText(engine::ui::Text* text, const std::string& source) {
    if (!text) return;
    if (LocalizeText* localizer = text->GetComponent<LocalizeText>())
        localizer->UpdateText(source);
    else
        text->text = source;
}

namespace {

std::string AmountAndDesc(const RewardItem& r) { return std::to_string(r.amount) + " " + r.rewardDesc; }

// Gives one string per reward in catalogue order, so a product without rewards yields an empty
// list and, once joined, an empty string.
template <class F>
std::vector<std::string> Pieces(const InAppProduct& p, F piece) {
    std::vector<std::string> out;
    for (const RewardItem& r : p.rewards) out.push_back(piece(r));
    return out;
}
}  // namespace

// The separator depends on how many pieces are left: with A, B and C, index 0 adds ", " (2 < 3),
// index 1 adds " and " (3 == 3) and index 2 adds nothing, giving "A, B and C". Adding 2 to the
// index, instead of subtracting from the unsigned size, keeps lists of zero or one piece from
// wrapping around.
std::string JoinRewardPieces(const std::vector<std::string>& pieces) {
    std::string line;
    for (size_t i = 0; i < pieces.size(); ++i) {
        line += pieces[i];
        if (i + 2 < pieces.size())
            line += ", ";
        else if (i + 2 == pieces.size())
            line += " and ";
    }
    return line;
}

// ---------------- the base ----------------

void InAppBtn::OnInitializeIAPBtn(const InAppProduct& product) {
    // Has to come before RewardLine below, which reads this copy and not the argument.
    productToBuy = product;
    hasProduct = true;
    ShowShopText(headingTxt.Get(), product.productName);
    if (priceTxt) priceTxt->text = product.localizedPriceString;
    // A product without an icon or background keeps the picture the button already has.
    if (displayImg && !product.icon.empty()) displayImg->sprite = product.icon;
    if (auto* background = GetComponent<engine::ui::Image>(); background && !product.bgImg.empty())
        background->sprite = product.bgImg;
    if (auto* button = GetComponent<engine::ui::Button>()) {
        // Initialising the button again would otherwise stack listeners, and one click would
        // request the purchase several times.
        button->onClick.RemoveAllListeners();
        // The listener holds a handle and looks the button up at click time, so a click that finds
        // no button does nothing.
        engine::Handle<InAppBtn> self = this;
        button->onClick.AddListener([self] {
            if (InAppBtn* b = self.Get()) b->OnPressPurchase();
        });
    }
    // Virtual call: a kind that does not override RewardLine returns an empty string and keeps the
    // description text already on the button.
    const std::string line = RewardLine();
    if (!line.empty()) ShowShopText(rewardDesc.Get(), line);
}

// Each refusal returns before the loading panel is shown, so a press that never reaches the store
// cannot leave that panel open. Without a shop instance the checks still apply, but their messages
// are dropped.
void InAppBtn::OnPressPurchase() {
    IAPUiManager* shop = IAPUiManager::instance;
    if (shop) shop->PlayBtnSound();
    if (!hasProduct) {
        if (shop) shop->OnFailPurchase("Failed To Process Request!");
        return;
    }
    StoreManager* store = StoreManager::instance;
    if (!store) {
        if (shop) shop->OnFailPurchase("Unable To Purchase Item");
        return;
    }
    const std::string refusal = store->PurchaseRefusal(productToBuy);
    if (!refusal.empty()) {
        if (shop) shop->OnFailPurchase(refusal);
        return;
    }
    if (shop && ShowsLoading()) shop->ShowLoadingPanel();
    store->OnRequestPurchase(productToBuy);
}

void InAppBtn::FillRows() {
    engine::GameObject* rows = rewardDisplays.Get();
    if (!rows) return;
    const int count = rows->transform().childCount();
    // Hiding each row first means a product with fewer rewards than the one before leaves no old
    // rows visible.
    for (int i = 0; i < count; ++i) rows->transform().GetChild(i)->gameObject().SetActive(false);
    for (size_t i = 0; i < productToBuy.rewards.size(); ++i) {
        // With three rows and four rewards, the first three are shown, the fourth is logged as an
        // error and the loop ends; the product's reward list itself is not changed.
        if (static_cast<int>(i) >= count) {
            Log::Error("Reward Exceeded");
            return;
        }
        engine::GameObject& row = rows->transform().GetChild(static_cast<int>(i))->gameObject();
        row.SetActive(true);
        const RewardItem& r = productToBuy.rewards[i];
        if (auto* image = row.GetComponentInChildren<engine::ui::Image>(true); image && !r.rewardImg.empty())
            image->sprite = r.rewardImg;
        ShowShopText(row.GetComponentInChildren<engine::ui::Text>(true), r.rewardDesc);
    }
}

// Calls the HUD once per Currency reward, so rewards of 500 and 200 make two updates; products
// without such a reward change nothing here.
void InAppBtn::AnimateCash() const {
    if (!UIController::instance) return;
    for (const RewardItem& r : productToBuy.rewards)
        if (r.rewardType == RewardType::Currency) UIController::instance->UpdateCurrency(r.amount);
}

void InAppBtn::Announce(const std::string& message) const {
    if (IAPUiManager::instance) IAPUiManager::instance->EnableSuccessResponsePanel(message, productToBuy.icon);
}

// ---------------- the kinds ----------------

void FreeCurrencyBtn::OnInitializeIAPBtn(const InAppProduct& product) {
    // Read before the base call, which overwrites the label with the product's localized price.
    const std::string price = priceTxt ? priceTxt->text : "";
    InAppBtn::OnInitializeIAPBtn(product);
    if (priceTxt) priceTxt->text = price;  // a video offer keeps its own label
}

std::string FreeCurrencyBtn::RewardLine() const {
    if (productToBuy.rewards.empty()) return "";
    return "Get " + JoinRewardPieces(Pieces(productToBuy, AmountAndDesc));
}

std::string FreeCurrencyBtn::SuccessMessage() const {
    return JoinRewardPieces(Pieces(productToBuy, AmountAndDesc)) + " received Successfully";
}

void FreeCurrencyBtn::OnSuccessPurchase() {
    Announce(SuccessMessage());
    AnimateCash();
}

void InAppCurrencyBtn::OnInitializeIAPBtn(const InAppProduct& product) { InAppBtn::OnInitializeIAPBtn(product); }

// Amounts below 1 are left out of the text: 500 "Cash" with a -1 "No Ads" reads "Get 500 Cash and
// No Ads". A single reward with a negative amount also loses the "Get ", leaving just "No Ads".
std::string InAppCurrencyBtn::RewardLine() const {
    const auto& rewards = productToBuy.rewards;
    if (rewards.empty()) return "";
    const std::string pieces = JoinRewardPieces(Pieces(productToBuy, [](const RewardItem& r) {
        return (r.amount >= 1 ? std::to_string(r.amount) + " " : std::string()) + r.rewardDesc;
    }));
    const bool onlyNegative = rewards.size() == 1 && rewards[0].amount < 0;
    return onlyNegative ? pieces : "Get " + pieces;
}

std::string InAppCurrencyBtn::SuccessMessage() const {
    return JoinRewardPieces(Pieces(productToBuy,
                                   [](const RewardItem& r) {
                                       // Here the reward type decides whether the number is
                                       // dropped, whereas RewardLine goes by the amount.
                                       return (r.rewardType == RewardType::RemoveAds ? std::string()
                                                                                     : std::to_string(r.amount)) +
                                              " " + r.rewardDesc;
                                   })) +
           " received Successfully";
}

void InAppCurrencyBtn::OnSuccessPurchase() {
    Announce(SuccessMessage());
    AnimateCash();
}

void InAppEmployeeBtn::OnInitializeIAPBtn(const InAppProduct& product) { InAppBtn::OnInitializeIAPBtn(product); }

std::string InAppEmployeeBtn::RewardLine() const {
    if (productToBuy.rewards.empty()) return "";
    // Only descriptions are joined; the amount is not shown as a quantity for this kind.
    return "Get " + JoinRewardPieces(Pieces(productToBuy, [](const RewardItem& r) { return r.rewardDesc; }));
}

void InAppEmployeeBtn::OnSuccessPurchase() { Announce(SuccessMessage()); }

void InAppPackageBtn::OnInitializeIAPBtn(const InAppProduct& product) {
    InAppBtn::OnInitializeIAPBtn(product);
    // Follows the base initialiser because the rows are filled from the stored product.
    FillRows();
}

void InAppPackageBtn::OnSuccessPurchase() {
    Announce(SuccessMessage());
    AnimateCash();
}

void InAppToolPkg::OnInitializeIAPBtn(const InAppProduct& product) {
    InAppBtn::OnInitializeIAPBtn(product);
    FillRows();
}

void InAppToolPkg::OnSuccessPurchase() {
    // The sell machine itself was granted with the purchase.
    Announce(SuccessMessage());
    AnimateCash();
}

void InAppSpecialPkg::OnInitializeIAPBtn(const InAppProduct& product) {
    InAppBtn::OnInitializeIAPBtn(product);
    FillRows();
    // Passes the product on to the shop manager, which also supplies the countdown text read in
    // Update.
    if (IAPUiManager::instance) IAPUiManager::instance->SetSpecialPkgProduct(product);
}

void InAppSpecialPkg::OnSuccessPurchase() {
    Announce(SuccessMessage());
    AnimateCash();
}

void InAppSpecialPkg::Update() {
    if (remainingTimerTxt && IAPUiManager::instance)
        remainingTimerTxt->text = IAPUiManager::instance->GetOfferTimerString();
}

void InAppVehicleBtn::OnInitializeIAPBtn(const InAppProduct& product) {
    InAppBtn::OnInitializeIAPBtn(product);
    FillRows();
}

std::string InAppVehicleBtn::SuccessMessage() const {
    return JoinRewardPieces(Pieces(productToBuy, [](const RewardItem& r) { return r.rewardDesc; })) +
           " Purchased Successfully!";
}

void InAppVehicleBtn::OnSuccessPurchase() {
    Announce(SuccessMessage());
    // Has an effect only when the vehicle product also carries a Currency reward.
    AnimateCash();
}

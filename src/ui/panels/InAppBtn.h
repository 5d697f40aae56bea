#pragma once
// The shop's product buttons: the base InAppBtn and its seven kinds, one per kind of offer,
// chosen per product by the button template its catalogue entry names. A button shows its
// product, checks it may be bought (the store manager's one check), starts the purchase and,
// once the product is granted, announces it.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/purchases/InAppProduct.h"

// Shows `source` in the player's language through the text's localizer, else as it is.
void ShowShopText(engine::ui::Text* text, const std::string& source);

// Pieces joined as a sentence: ", " between them and " and " before the last.
std::string JoinRewardPieces(const std::vector<std::string>& pieces);

class InAppBtn : public engine::Component {
public:
    engine::Handle<engine::ui::Text> headingTxt;
    engine::Handle<engine::ui::Text> rewardDesc;
    engine::Handle<engine::ui::Text> priceTxt;
    engine::Handle<engine::ui::Image> displayImg;
    // The reward rows (the row kinds): each child shows a picture (child 0) and a text (child 1).
    engine::Handle<engine::GameObject> rewardDisplays;
    MOTEL_FIELDS(InAppBtn, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))

    InAppProduct productToBuy;
    bool hasProduct = false;

    virtual void OnInitializeIAPBtn(const InAppProduct& product);
    virtual void OnSuccessPurchase() {}
    // Bound to the button's click.
    void OnPressPurchase();

    // The texts the kind shows, for the button and its tests.
    virtual std::string RewardLine() const { return ""; }
    virtual std::string SuccessMessage() const { return ""; }

protected:
    // Video offers start without the loading panel.
    virtual bool ShowsLoading() const { return true; }
    void FillRows();
    // The HUD animates the cash the store has added.
    void AnimateCash() const;
    void Announce(const std::string& message) const;
};

// A rewarded-video cash offer.
class FreeCurrencyBtn : public InAppBtn {
public:
    MOTEL_FIELDS(FreeCurrencyBtn, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string RewardLine() const override;
    std::string SuccessMessage() const override;

protected:
    bool ShowsLoading() const override { return false; }
};

class InAppCurrencyBtn : public InAppBtn {
public:
    MOTEL_FIELDS(InAppCurrencyBtn, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string RewardLine() const override;
    std::string SuccessMessage() const override;
};

class InAppEmployeeBtn : public InAppBtn {
public:
    MOTEL_FIELDS(InAppEmployeeBtn, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string RewardLine() const override;
    std::string SuccessMessage() const override { return " Hired Successfully!"; }
};

class InAppPackageBtn : public InAppBtn {
public:
    MOTEL_FIELDS(InAppPackageBtn, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string SuccessMessage() const override { return productToBuy.productName + " Purchased Successfully!"; }
};

class InAppToolPkg : public InAppBtn {
public:
    MOTEL_FIELDS(InAppToolPkg, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string SuccessMessage() const override { return productToBuy.productName + " Purchased Permanently!"; }
};

// The timed special package; its timer shows the special offer's countdown every frame.
class InAppSpecialPkg : public InAppBtn {
public:
    engine::Handle<engine::ui::Text> remainingTimerTxt;
    MOTEL_FIELDS(InAppSpecialPkg, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays), FIELD(remainingTimerTxt))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string SuccessMessage() const override {
        return "EXCLUSIVE DEAL PURCHASED <Color=yellow>SUCCESSFULLY!</Color>";
    }
    void Update() override;
};

class InAppVehicleBtn : public InAppBtn {
public:
    MOTEL_FIELDS(InAppVehicleBtn, FIELD(headingTxt), FIELD(rewardDesc), FIELD(priceTxt), FIELD(displayImg),
                 FIELD(rewardDisplays))
    void OnInitializeIAPBtn(const InAppProduct& product) override;
    void OnSuccessPurchase() override;
    std::string SuccessMessage() const override;
};

#pragma once
// The in-app store: the product catalogue, the start of the purchase service through its
// companion Purchaser, purchases by the store or by a rewarded video, and the grants of a
// finished purchase. One per process, on the persistent managers' object. A grant is applied
// through the installed PurchaseHost and the store's transaction is completed only once the
// host has written it to disk: until then it stays pending and comes again at the next start.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "services/ads/PluginInitializationStatus.h"
#include "services/purchases/InAppProduct.h"
#include "services/purchases/PurchaseHost.h"

namespace IAPProject {
class Purchaser;
}

class StoreManager : public engine::Component {
public:
    static StoreManager* instance;

    // Scene value: the folder of the catalogue files, read in sorted file-name order.
    std::string productCatalogueFolder = "DataLoad/ProductData";
    MOTEL_FIELDS(StoreManager, FIELD(productCatalogueFolder))

    // The catalogue; position 1 is the rewarded-video cash offer.
    std::vector<InAppProduct> inAppProducts;
    engine::Handle<IAPProject::Purchaser> purchaserScript;
    // The video product being watched; kept after use.
    std::optional<InAppProduct> _adsProductInstance;
    bool isIAPInitialized = false;
    PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;

    // The floors above install what grants and shows a purchase.
    void InstallHost(std::shared_ptr<PurchaseHost> host) { host_ = std::move(host); }
    PurchaseHost* host() const { return host_.get(); }

    // Starts the purchase service; skipped while a start runs or once it succeeded, retried
    // after a failure.
    void InitializeStore();
    void OnRequestPurchase(const InAppProduct& product);
    void OnRequestPurchase(int index);
    void OnRequestRestore();
    // The rewarded-video cash amount (40 unless entry 1 is a rewarded-video cash offer).
    int GetCashRVAmount() const;
    void OnUpdateRVCashPrice(int val);
    // +20 %, at most 1000.
    void OnIncrementRVCashPrice();
    bool GetInitializationResponse() const { return initializationStatus != PluginInitializationStatus::Loading; }

    // The one pre-purchase check of the shop buttons and the promotions: empty when the
    // product may be bought, else the message to show.
    std::string PurchaseRefusal(const InAppProduct& product) const;
    // The catalogue position of a product id, or -1.
    int IndexOf(const std::string& productId) const;
    const InAppProduct* ProductAt(int index) const;

    // From the purchaser.
    void OnInitializationComplete(engine::sdk::PurchaseService& controller);
    void OnInitializationFailed();
    // Grants a bought product; the transaction is completed later, once the grant is written.
    void OnSuccessPurchase(const std::string& productId);
    void OnPurchaseFailed(const std::string& message);
    // From the ad manager.
    void OnRVSuccess(const std::string& message);
    void OnRVFailed(const std::string& reason);
    // Applies a product's rewards through the host and sends "IAPSuc_"; false without a host.
    bool OnProccessPurchase(const InAppProduct& product);

    void Awake() override;
    void OnDestroy() override;

    static constexpr int kDefaultRVCash = 40;
    static constexpr int kMaxRVCash = 1000;

private:
    void LoadCatalogue();
    void Event(const std::string& name) const;
    void TellShopFailure(const std::string& message) const;
    // Remove-ads and the sell machine of a product the store says is owned, without an event
    // or currency (both are idempotent).
    void ReapplyOwned(const InAppProduct& product);
    bool IsRVCashOffer() const;
    std::shared_ptr<PurchaseHost> host_;
    bool initializing_ = false;
};

#pragma once
// What a purchase needs from the floors above the services: the player's and the business's
// records, the save, the shop panel and the menu. The game installs one on the store manager;
// with none installed nothing is granted and the transaction stays with the store.
#include <functional>
#include <string>

struct InAppProduct;

class PurchaseHost {
public:
    virtual ~PurchaseHost() = default;

    virtual void GrantCash(int amount) = 0;
    virtual void GrantBlitz(int amount) = 0;
    // The player's flag; the store manager switches the ads off after it.
    virtual void GrantRemoveAds() = 0;
    // Idempotent; outside a gameplay run it waits in the player record for the next one.
    virtual void GrantSellMachine() = 0;
    virtual bool OwnsSellMachine() const = 0;
    // Adds the truck to the owned ones without charging; false for an unknown truck.
    virtual bool GrantVehicle(int vehicleIndex) = 0;
    virtual bool OwnsVehicle(int vehicleIndex) const = 0;
    // Writes what was granted to disk; `written` runs (maybe later) once the file holds it,
    // with false when it could not be written.
    virtual void MakeDurable(std::function<void(bool written)> written) = 0;

    // The shop panel, when there is one: false when there is none.
    virtual bool ShowShopFailure(const std::string& message) = 0;
    virtual bool ShowShopSuccess(const InAppProduct& product) = 0;
    // The main menu's response box, when the menu is up: false when it is not.
    virtual bool ShowMenuResponse(const std::string& message) = 0;
    virtual void ShowRVCashAmount(int amount) = 0;
    // The store has told its prices: what shows them may redraw.
    virtual void ShowPrices() = 0;
};

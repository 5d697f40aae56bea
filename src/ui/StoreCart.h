#pragma once
// The store's order cart: the lines the player has put in (item and count), what they cost with
// the active truck's charges, and the order that sends them by delivery truck. Not saved: a
// placed order lives in the delivery record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Text.h"

struct StoreCartLine {
    std::shared_ptr<ItemData> item;
    int count = 0;
};

class StoreCart : public engine::Component {
public:
    static StoreCart* instance;
    // A line holds at most this many boxes.
    static constexpr int kMaxLineCount = 99;

    // Scene values. A line widget (template) has the children "Name", "Count", "Price",
    // "UpButton", "DownButton" and "RemoveButton"; they are made as needed under the container
    // and named "Line0", "Line1"...
    engine::Handle<engine::GameObject> linesContainer;
    std::string lineTemplate;
    float lineHeight = 70;
    engine::Handle<engine::GameObject> emptyText;
    engine::Handle<engine::ui::Text> itemsTotalText;
    engine::Handle<engine::ui::Text> deliveryText;
    engine::Handle<engine::ui::Text> unloadingText;
    engine::Handle<engine::ui::Text> sumText;
    std::string uiButtonSound;
    MOTEL_FIELDS(StoreCart, FIELD(linesContainer), FIELD(lineTemplate), FIELD(lineHeight), FIELD(emptyText),
                 FIELD(itemsTotalText), FIELD(deliveryText), FIELD(unloadingText), FIELD(sumText), FIELD(uiButtonSound))

    std::vector<StoreCartLine> lines;

    // One more of the item: its line's count goes up, or a new line is added at the end.
    void AddItem(const std::shared_ptr<ItemData>& item);
    void OnIncreaseLine(int index);
    // Down to 0 removes the line.
    void OnDecreaseLine(int index);
    void OnRemoveLine(int index);
    void Clear();

    int BoxCount() const;
    int64_t ItemsTotal() const;
    // Truck trips the cart needs with the active truck (ceil(boxes / capacity)).
    int Trips() const;
    // The active truck's delivery charge per trip, and its unloading charge per trip when the
    // driver unloads (the automatic-unloading setting).
    int64_t DeliveryCharge() const;
    int64_t UnloadingCharge() const;
    int64_t Sum() const { return ItemsTotal() + DeliveryCharge() + UnloadingCharge(); }

    // The Order button: refused with a banner when the cart is empty or the cash is short;
    // otherwise it pays, hands the lines to the delivery trucks, empties the cart and closes the PC.
    void OnPressOrder();
    // The line widgets and the totals from `lines`.
    void Refresh();

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    engine::GameObject* LineWidget(int index);
    void PlayClick();
};

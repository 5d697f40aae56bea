#pragma once
// A choice from a list of texts (language, quality, city); its caption shows the chosen entry.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Dropdown : public Selectable {
public:
    // The entries' texts, in list order.
    std::vector<std::string> options;
    // Shows the chosen entry's text.
    Handle<Text> captionText;
    // Scene: "onValueChanged": [binding, ...]; bindings without an argument get the index.
    UiEvent<int> onValueChanged;
    MOTEL_FIELDS(Dropdown, FIELD(interactable), FIELD(options), ::engine::Field("value", &Self::value_),
                 FIELD(captionText), FIELD(onValueChanged))

    // The chosen index (0 when there are no entries).
    int value() const { return value_; }
    // Chooses an entry (clamped to the list); runs onValueChanged when the choice changes.
    void SetValue(int index);
    // The same without onValueChanged.
    void SetValueWithoutNotify(int index);
    // Writes the chosen entry's text into the caption ("" with no entries).
    void RefreshShownValue();
    // Empties the list; the choice becomes 0 without onValueChanged.
    void ClearOptions();
    // Appends entries and refreshes the caption.
    void AddOptions(const std::vector<std::string>& texts);
    // Without an open list to choose from, a tap moves on to the next entry (round to the first).
    void OnTap() override {
        if (!options.empty()) SetValue((value_ + 1) % static_cast<int>(options.size()));
    }

    // Shows the scene's choice in the caption.
    void Awake() override { RefreshShownValue(); }

private:
    int Constrain(int index) const;
    int value_ = 0;
};

}  // namespace engine::ui

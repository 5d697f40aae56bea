#pragma once
// A text entry (player name, motel name).
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class InputField : public Selectable {
public:
    // Most characters (Unicode code points) the text may hold; 0: no limit.
    int characterLimit = 0;
    // Shows the text.
    Handle<Text> textComponent;
    // Scene: "onValueChanged" / "onEndEdit": [binding, ...]; bindings without an argument get
    // the text. onValueChanged runs when the text changes, onEndEdit when the player is done.
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    MOTEL_FIELDS(InputField, FIELD(interactable), ::engine::Field("text", &Self::text_), FIELD(characterLimit),
                 FIELD(textComponent), FIELD(onValueChanged), FIELD(onEndEdit))

    const std::string& text() const { return text_; }
    // Cuts the text to characterLimit; runs onValueChanged when it changes.
    void SetText(const std::string& value);
    // The same without onValueChanged.
    void SetTextWithoutNotify(const std::string& value);
    // The player finished editing: runs onEndEdit with the text.
    void EndEdit() { onEndEdit.Invoke(gameObject(), text_); }

    // Applies the limit to the scene's text and shows it.
    void Awake() override { SetTextWithoutNotify(text_); }

private:
    std::string text_;
};

}  // namespace engine::ui

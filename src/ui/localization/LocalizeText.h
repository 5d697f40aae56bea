#pragma once
// Sits beside a text: remembers its English source, shows the translation in the selected
// language (through the object's ArabicFix when it has one) and re-applies it whenever the
// language changes. Code that changes such a text passes the English source to UpdateText.
#include <cstdint>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Text.h"

class LocalizationManager;

class LocalizeText : public engine::Component {
public:
    // The text it drives (the object's own).
    engine::Handle<engine::ui::Text> text;
    // The English source: the lookup key.
    std::string textToDisplay;
    // Its id in the re-localization registry (0: not registered).
    int64_t callbackCounter = 0;
    // Code has given a source; the scene's text no longer counts.
    bool isInitialized = false;

    // Shows the translation of `source`, or the source itself when there is none.
    void UpdateText(const std::string& source);
    // Re-applies the source in the language now selected.
    virtual void OnUpdateLanguage();

    void Awake() override;
    void OnDestroy() override;

protected:
    // Whether creation lets the wrapper remember the text's font first.
    virtual bool InitializesWrapper() const { return true; }

private:
    engine::ui::Text* Target();
    engine::Handle<LocalizationManager> registeredWith_;
};

// Shows `source` on `text`: through its LocalizeText when it has one, else unchanged.
void ShowLocalizedText(engine::ui::Text* text, const std::string& source);

// `source` in the selected language; `source` itself when the table has no row for it.
std::string TranslatedText(const std::string& source);

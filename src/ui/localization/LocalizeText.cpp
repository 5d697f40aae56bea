/*
 * Keeps the English source apart from what is shown, so each language change translates from the
 * source again. Awake takes the source from the scene text unless code gave one earlier, shows it,
 * then registers OnUpdateLanguage with the manager until destruction.
 */
#include "ui/localization/LocalizeText.h"

#include "platform/runtime/Registry.h"
#include "ui/localization/ArabicFix.h"
#include "ui/localization/LocalizationManager.h"

MOTEL_REGISTER_COMPONENT(LocalizeText, MOTEL_METHOD(LocalizeText, UpdateText),
                         MOTEL_METHOD(LocalizeText, OnUpdateLanguage));

engine::ui::Text* LocalizeText::Target() {
    if (!text) text = GetComponent<engine::ui::Text>();
    return text.Get();
}

void LocalizeText::Awake() {
    engine::ui::Text* shown = Target();
    // After an earlier UpdateText the text may already hold a translation, which would be no use
    // as a lookup key.
    if (!isInitialized) textToDisplay = shown ? shown->text : "";
    // Must come before UpdateText, which may put the right-to-left font on.
    if (ArabicFix* wrapper = GetComponent<ArabicFix>(); wrapper && InitializesWrapper()) wrapper->InitializeText();
    UpdateText(textToDisplay);
    if (LocalizationManager* texts = LocalizationManager::instance) {
        callbackCounter = texts->RegisterCallback([this] { OnUpdateLanguage(); });
        registeredWith_ = texts;
    }
}

void LocalizeText::OnDestroy() {
    // Goes to the manager that issued the id, not to the current instance, as each manager counts
    // its own ids.
    if (LocalizationManager* texts = registeredWith_.Get()) texts->UnRegisterCallback(callbackCounter);
    callbackCounter = 0;
}

void ShowLocalizedText(engine::ui::Text* text, const std::string& source) {
    if (!text) return;
    if (auto* localizer = text->gameObject().GetComponent<LocalizeText>())
        localizer->UpdateText(source);
    else
        text->SetText(source);
}

std::string TranslatedText(const std::string& source) {
    std::string shown = LocalizationManager::instance ? LocalizationManager::instance->LocalizeText(source) : "";
    return shown.empty() ? source : shown;
}

void LocalizeText::UpdateText(const std::string& source) {
    textToDisplay = source;
    isInitialized = true;
    const std::string shown = TranslatedText(source);
    if (ArabicFix* wrapper = GetComponent<ArabicFix>()) {
        wrapper->FixText(shown);
    } else if (engine::ui::Text* target = Target()) {
        target->text = shown;
    }
}

void LocalizeText::OnUpdateLanguage() { UpdateText(textToDisplay); }

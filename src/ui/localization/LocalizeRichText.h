#pragma once
// LocalizeText for a rich text (tags kept as markup, wrapped by FixArabicRichText): it does
// not let the wrapper remember a font, and logs each re-localization with the object's place.
#include "ui/localization/LocalizeText.h"

class LocalizeRichText : public LocalizeText {
public:
    void OnUpdateLanguage() override;

protected:
    bool InitializesWrapper() const override { return false; }
};

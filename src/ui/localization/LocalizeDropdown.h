#pragma once
// Sits beside a drop-down whose entries are fixed English texts (the quality levels): its
// caption shows the chosen entry in the selected language, through the caption's ArabicFix when
// it has one, whenever the choice, the language or the drop-down's own caption write changes it.
#include <string>

#include "platform/runtime/GameObject.h"

class LocalizeDropdown : public engine::Component {
public:
    void LateUpdate() override;

private:
    std::string shownSource_;
    std::string shownText_;
};

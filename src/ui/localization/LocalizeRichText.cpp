/*
 * Adds a log line to the base class's language update: the object's name, its parent's name and
 * the English source.
 */
#include "ui/localization/LocalizeRichText.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(LocalizeRichText, MOTEL_METHOD(LocalizeRichText, UpdateText),
                         MOTEL_METHOD(LocalizeRichText, OnUpdateLanguage));

void LocalizeRichText::OnUpdateLanguage() {
    std::string place = gameObject().name;
    // An object at the root of the scene is logged by its own name alone.
    if (engine::Transform* parent = transform().parent()) place += "------" + parent->gameObject().name;
    engine::Log::Info(place + " " + textToDisplay);
    LocalizeText::OnUpdateLanguage();
}

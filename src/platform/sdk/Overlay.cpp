/*
 * Instantiates one widget template at a time and edits it by part path. Open must succeed before
 * parts can be reached; the setters all resolve their target through Part and do nothing when it
 * yields null. The root is held by a handle and looked up again on each use.
 */
#include "platform/sdk/Overlay.h"

#include "platform/device/DeviceLocale.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::sdk {

bool Overlay::Open(const std::string& templatePath) {
    Close();
    GameObject* made = Runtime::Current().Instantiate(templatePath);
    if (!made) {
        Log::Error("Service overlay " + templatePath + " could not be made");
        return false;
    }
    made->DontDestroyOnLoad();
    root_ = made;
    // A system screen speaks the device's language, whatever the game has chosen (or not yet).
    for (ui::Text* text : made->GetComponentsInChildren<ui::Text>(true))
        if (!text->text.empty()) text->text = DeviceText(text->text);
    return true;
}

void Overlay::Close() {
    if (GameObject* root = root_.Get()) {
        // Gone for input and drawing at once, destroyed at the end of the frame.
        root->SetActive(false);
        Runtime::Current().Destroy(root);
    }
    root_ = nullptr;
}

// An empty path means the root itself. A closed overlay gives null silently, while a wrong path on
// an open one is logged.
GameObject* Overlay::Part(const std::string& part) const {
    GameObject* root = root_.Get();
    if (!root) return nullptr;
    if (part.empty()) return root;
    Transform* found = root->transform().Find(part);
    if (!found) Log::Warning("Service overlay has no part " + part);
    return found ? &found->gameObject() : nullptr;
}

// Text goes in as given: only texts present at Open pass through DeviceText.
void Overlay::SetText(const std::string& part, const std::string& text) {
    if (GameObject* o = Part(part))
        if (auto* t = o->GetComponentInChildren<ui::Text>(true)) t->text = text;
}

void Overlay::Show(const std::string& part, bool shown) {
    if (GameObject* o = Part(part)) o->SetActive(shown);
}

void Overlay::SetColor(const std::string& part, float r, float g, float b, float a) {
    if (GameObject* o = Part(part))
        if (auto* image = o->GetComponent<ui::Image>()) image->color = {r, g, b, a};
}

// Listeners belong to the instantiated button, so callers register them again after every Open.
void Overlay::OnClick(const std::string& part, std::function<void()> action) {
    if (GameObject* o = Part(part))
        if (auto* button = o->GetComponent<ui::Button>()) button->onClick.AddListener(std::move(action));
}

}  // namespace engine::sdk

#pragma once
// A stand-in's screen: a template under assets/templates/ made when it opens (its fixed texts in
// the device's language, DeviceText), kept across scene loads and destroyed when it closes. Its parts are named by paths below its root, so
// the desktop draws them and a headless script clicks them as any other widget.
#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

namespace engine::sdk {

class Overlay {
public:
    // Makes the template (path under the assets root); false, with an error logged, when it
    // cannot be made. An open overlay is closed first.
    bool Open(const std::string& templatePath);
    void Close();
    bool IsOpen() const { return root_.Get() != nullptr; }

    void SetText(const std::string& part, const std::string& text);
    void Show(const std::string& part, bool shown);
    void SetColor(const std::string& part, float r, float g, float b, float a = 1);
    void OnClick(const std::string& part, std::function<void()> action);

private:
    GameObject* Part(const std::string& part) const;
    Handle<GameObject> root_;
};

}  // namespace engine::sdk

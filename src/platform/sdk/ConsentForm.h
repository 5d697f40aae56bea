#pragma once
// The consent SDK's stand-in. The setting "consent" scripts it:
//   "ask"          a modal "Ad consent (test): Accept / Decline" on the first run; the answer
//                  is remembered in the data dir (preference "AdConsent") and asked no more.
//                  Declining still allows ads, not personalised, as a consent form does.
//   "notRequired"  ads may be requested at once, no form.
//   "error"        gathering answers with an error; ads may not be requested.
//   "neverAllowed" gathering answers without an error, but ads may never be requested.
//   "throws"       gathering throws, as a broken SDK call does.
#include <functional>
#include <string>

#include "platform/sdk/Overlay.h"

namespace engine::sdk {

class SdkServices;

class ConsentForm {
public:
    explicit ConsentForm(SdkServices& services) : services_(services) {}

    // The consent status allows requesting ads (obtained, or not required).
    bool CanRequestAds() const;
    // Updates the consent information and shows the form when one is required; `done` gets
    // an error text, empty for none, on the main thread a frame or more later.
    void Gather(std::function<void(const std::string& error)> done);
    bool FormShowing() const { return form_.IsOpen(); }

    // Scripts the stand-in (tests); otherwise the setting decides.
    void SetMode(const std::string& mode) { mode_ = mode; }
    std::string Mode() const;

private:
    void Answer(bool accepted);
    SdkServices& services_;
    std::string mode_;
    Overlay form_;
    std::function<void(const std::string&)> waiting_;
};

}  // namespace engine::sdk

/*
 * Scripts a consent flow from a mode and one stored preference. Gather either answers after a
 * short delay or opens the form and parks the callback in waiting_, where Answer picks it up after
 * a button click. CanRequestAds reads the preference afresh, so it follows the stored answer.
 */
#include "platform/sdk/ConsentForm.h"

#include <stdexcept>

#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

namespace {
const char* const kAnswerKey = "AdConsent";
}

std::string ConsentForm::Mode() const { return mode_.empty() ? services_.settings().String("consent", "ask") : mode_; }

bool ConsentForm::CanRequestAds() const {
    const std::string mode = Mode();
    if (mode == "notRequired") return true;
    // The key's presence is what counts, so "declined" passes as well as "accepted".
    if (mode == "ask") return Prefs::HasKey(kAnswerKey);
    return false;
}

void ConsentForm::Gather(std::function<void(const std::string& error)> done) {
    const std::string mode = Mode();
    if (mode == "throws") throw std::runtime_error("consent information could not be requested (test)");
    if (mode == "error") {
        services_.Post(0.2f, [done] {
            if (done) done("consent information unavailable (test)");
        });
        return;
    }
    // No form is needed here: either the mode does not ask, or an answer is already stored. An
    // empty error does not promise ads; CanRequestAds decides that.
    if (mode != "ask" || CanRequestAds()) {
        services_.Post(0.2f, [done] {
            if (done) done("");
        });
        return;
    }
    if (form_.IsOpen()) {
        Log::Warning("Consent form already showing; the earlier request is answered with it");
        waiting_ = std::move(done);
        return;
    }
    waiting_ = std::move(done);
    if (!form_.Open("templates/ConsentDialog.json")) {
        auto answer = std::move(waiting_);
        services_.Post(0, [answer] {
            if (answer) answer("consent form could not be shown");
        });
        return;
    }
    form_.OnClick("Panel/Box/AcceptButton", [this] { Answer(true); });
    form_.OnClick("Panel/Box/DeclineButton", [this] { Answer(false); });
}

// The answer is stored before the reply is posted, so CanRequestAds already sees it when the
// caller hears back.
void ConsentForm::Answer(bool accepted) {
    Prefs::SetString(kAnswerKey, accepted ? "accepted" : "declined");
    Log::Info(std::string("Ad consent (test): ") + (accepted ? "accepted" : "declined"));
    form_.Close();
    auto answer = std::move(waiting_);
    waiting_ = nullptr;
    services_.Post(0, [answer] {
        if (answer) answer("");
    });
}

}  // namespace engine::sdk

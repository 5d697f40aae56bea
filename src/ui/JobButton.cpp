/*
 * Fills a job row in one call; apart from the pay, the wording comes from the shared job text
 * functions.
 */
#include "ui/JobButton.h"

#include "platform/runtime/Registry.h"
#include "ui/JobTexts.h"

void JobButton::SetJobDetails(const JobData& job) {
    auto set = [](const engine::Handle<engine::ui::Text>& text, const std::string& value) {
        if (engine::ui::Text* t = text.Get()) t->text = value;
    };
    set(jobNameText, JobNameText(job));
    set(jobPaymentText, "$" + std::to_string(job.jobPayment));
    set(jobRouteText, JobRouteText(job.jobStartLoaction, job.jobEndLocation));
    set(jobCargoWeight, JobCargoText(job));
    set(jobTimeText, JobTimeText(job.jobTime));
    // A job without a picture leaves the sprite the row already has, so a reused row keeps its
    // earlier one.
    if (engine::ui::Image* image = jobTrailerImageRef.Get(); image && !job.trailerImageRef.empty())
        image->sprite = job.trailerImageRef;
}

MOTEL_REGISTER_COMPONENT(JobButton);

#include "ui/JobButton.h"

#include "platform/runtime/Registry.h"

void JobButton::SetJobDetails(const JobData& job) {
    auto set = [](const engine::Handle<engine::ui::Text>& text, const std::string& value) {
        if (engine::ui::Text* t = text.Get()) t->text = value;
    };
    set(jobNameText, job.jobName);
    set(jobPaymentText, "$" + std::to_string(job.jobPayment));
    set(jobRouteText, std::string(CityName(job.jobStartLoaction)) + " to " + CityName(job.jobEndLocation));
    set(jobCargoWeight, std::string(CargoSizeName(job.cargoSize)) + " " + CargoTypeName(job.cargoType));
    set(jobTimeText, job.jobTime);
    if (engine::ui::Image* image = jobTrailerImageRef.Get(); image && !job.trailerImageRef.empty())
        image->sprite = job.trailerImageRef;
}

MOTEL_REGISTER_COMPONENT(JobButton);

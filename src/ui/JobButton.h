#pragma once
// One row of the job list: the job's name, pay, route, cargo, time and trailer picture.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/jobs/JobData.h"

class JobButton : public engine::Component {
public:
    engine::Handle<engine::ui::Text> jobNameText, jobPaymentText, jobRouteText, jobCargoWeight, jobTimeText;
    engine::Handle<engine::ui::Image> jobTrailerImageRef;
    MOTEL_FIELDS(JobButton, FIELD(jobNameText), FIELD(jobPaymentText), FIELD(jobRouteText), FIELD(jobCargoWeight),
                 FIELD(jobTimeText), FIELD(jobTrailerImageRef))

    void SetJobDetails(const JobData& job);
};

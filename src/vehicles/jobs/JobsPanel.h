#pragma once
// The job panels of the driving HUD as the jobs see them; the HUD installs itself
// (JobsPanel::Get()). Without one no list opens and a parked trailer only completes the job.
#include <vector>

#include "platform/runtime/Installed.h"
#include "vehicles/jobs/JobData.h"

class JobsPanel : public Installed<JobsPanel> {
public:
    virtual ~JobsPanel() = default;
    // Lists `jobs` of `city` in pages (built anew only for another city).
    virtual void ShowJobsPanel(const std::vector<JobData>& jobs, int city) {}
    // The trailer is parked: completes the running job and shows what it paid.
    virtual void EnableJobCompletedPanel();
    // The running job is gone (its scene ended): the HUD offers jobs again.
    virtual void OnJobCleared() {}
};

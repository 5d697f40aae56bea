// The job panels of the driving HUD: the job list in pages of three rows, the selected job's
// details, starting and abandoning, the running-job box and the job-completed panel.
#include <cstdio>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "ui/JobButton.h"
#include "ui/JobTexts.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizationManager.h"
#include "vehicles/jobs/JobsManager.h"

using engine::Log;

namespace {
void Event(const char* name) {
    if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->text = value;
}

void SetChildImage(engine::GameObject* row, const std::string& sprite) {
    // Only the row's first child is looked at for the picture; a row without children, or whose
    // first child has no Image, is left as it is.
    if (!row || row->transform().childCount() == 0) return;
    if (auto* image = row->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Image>())
        image->sprite = sprite;
}

// The six detail texts of a job, in the order of JobTexts.
void ShowJobTexts(const UIController::JobTexts& t, std::initializer_list<const engine::Handle<engine::ui::Text>*> to) {
    // The handles passed in must follow this order and number at most six, since i is not checked
    // against the array.
    const std::string* values[] = {&t.cargoType, &t.cargoSize, &t.destination, &t.distance, &t.income, &t.time};
    int i = 0;
    for (const auto* text : to) SetText(*text, *values[i++]);
}

void ShowDetails(const UIController& hud, const JobData& job, float distance) {
    ShowJobTexts(UIController::DescribeJob(job, distance),
                 {&hud.cargoTypeText, &hud.cargoWeightText, &hud.jobDestinationText, &hud.jobDistanceText,
                  &hud.jobIncomeText, &hud.jobTimeText});
}

void ShowRunningJob(const UIController& hud, const JobData& job, float distance) {
    ShowJobTexts(UIController::DescribeJob(job, distance),
                 {&hud.runningJobCargoTypeText, &hud.runningJobCargoWeightText, &hud.runningJobDestinationText,
                  &hud.runningJobDistanceText, &hud.runningJobIncomeText, &hud.runningJobTimeText});
}

// Once the job panels show, a language change shows them again in the new language.
void FollowLanguage(UIController& hud) {
    // jobTextsCallback also marks that the callback is registered, so calling this from several
    // panels does not add another. With no LocalizationManager yet, a later call tries again.
    if (hud.jobTextsCallback || !LocalizationManager::instance) return;
    // The callback holds a handle instead of a raw pointer, so it can find out that the HUD is
    // gone and do nothing.
    engine::Handle<UIController> self = &hud;
    hud.jobTextsCallback = LocalizationManager::instance->RegisterCallback([self] {
        if (UIController* shown = self.Get()) shown->ShowJobTextsInLanguage();
    });
}

// Gives -1 when there is no JobsManager to measure the route.
float RouteLength(const JobData& job) {
    return JobsManager::instance
               ? JobsManager::instance->GetNavMeshPathDistance(job.jobStartPosition, job.jobEndPosition)
               : -1;
}
}  // namespace

UIController::JobTexts UIController::DescribeJob(const JobData& job, float distance) {
    return {CargoTypeText(job.cargoType),
            CargoSizeText(job.cargoSize),
            std::string(CityName(job.jobRelatedTo)) + " > " + CityName(job.jobEndLocation),
            JobDistanceText(distance),
            "$" + std::to_string(job.jobPayment),
            JobTimeText(job.jobTime)};
}

// ---------------- the list ----------------

void UIController::ShowJobsPanel(const std::vector<JobData>& jobs, int city) {
    StartRoutine(InitializeJobsPanel(jobs, city));
}

// One matching job is taken to mean that the city's list is loaded, as InitializeJobsPanel
// replaces currentJobs as a whole.
bool UIController::IsCityRelatedJobsAlreadyExist(int city) const {
    for (const JobData& job : currentJobs)
        if (static_cast<int>(job.jobRelatedTo) == city) return true;
    return false;
}

// Takes the jobs by value: the routine goes on in later frames, when the vector behind the
// reference given to ShowJobsPanel may no longer exist.
engine::Routine UIController::InitializeJobsPanel(std::vector<JobData> jobs, int city) {
    co_await engine::NextFrame{};
    // Leaves before the panel is shown, so an empty list keeps the present rows and selection.
    if (jobs.empty()) {
        Log::Warning("No jobs available for the selected city.");
        co_return;
    }
    Show(jobSelectionPanel, true);
    FollowLanguage(*this);
    // The start button is hidden while a job is running; with no JobsManager it shows.
    if (startJobBtn)
        startJobBtn->gameObject().SetActive(!(JobsManager::instance && JobsManager::instance->isJobStarted));
    // For a city already loaded the existing rows are kept and the list passed in is not used. The
    // selection goes back to the first job and the first page.
    if (IsCityRelatedJobsAlreadyExist(city)) {
        Log::Warning("Jobs for this city already exist.");
        OnJobSelected(0);
        OnSelectPanel(0);
        co_return;
    }
    engine::GameObject* pages = jobSelectionBtnContainer.Get();
    if (!pages) {
        Log::Warning("The job list has no page container");
        co_return;
    }
    // From here on currentJobs[i] and jobButtonsRef[i] must describe the same row, since
    // OnJobSelected and ShowJobTextsInLanguage use one index for both.
    currentJobs = jobs;
    // Another city's list replaces the pages and their buttons alike.
    for (engine::Transform* child : pages->transform().children()) engine::Destroy(&child->gameObject());
    if (engine::GameObject* buttons = panelCounterContainer.Get())
        for (engine::Transform* child : buttons->transform().children()) engine::Destroy(&child->gameObject());
    jobButtonsRef.clear();
    // Both handles point at rows of the old list, so they are cleared before OnJobSelected next
    // tries to take the highlight off the previous row.
    previousSelectedJobBtn = currentSelectedJobBtn = nullptr;
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::Transform* rows = nullptr;
    int page = 0;
    std::string cityName = CityName(static_cast<Cities>(city));
    for (int i = 0; i < static_cast<int>(jobs.size()); ++i) {
        // A new page begins at each multiple of kJobsPerPage. With three rows a page, 7 jobs open
        // pages at i = 0, 3 and 6, and the last page holds one row.
        if (i % kJobsPerPage == 0) {
            engine::GameObject* pageObject = runtime.Instantiate(jobSelectionBtnPanel, &pages->transform());
            if (!pageObject) co_return;
            pageObject->name = cityName + "_Panel";
            engine::Transform* holder =
                pageObject->transform().childCount() ? pageObject->transform().GetChild(0) : nullptr;
            // Rows go into the first child of the page's first child if there is one, else into
            // that first child, and failing both into the page itself.
            rows = holder && holder->childCount() ? holder->GetChild(0) : holder;
            if (!rows) rows = &pageObject->transform();
            ++page;
            if (engine::GameObject* buttons = panelCounterContainer.Get())
                if (engine::GameObject* b = runtime.Instantiate(panelCounterButton, &buttons->transform())) {
                    b->name = cityName + "_Panel_Change " + std::to_string(page);
                    if (auto* label = b->GetComponentInChildren<engine::ui::Text>()) label->text = std::to_string(page);
                    if (auto* button = b->GetComponent<engine::ui::Button>()) {
                        button->onClick.RemoveAllListeners();
                        engine::Handle<UIController> self = this;
                        // page has already been raised, so the button labelled 1 carries p = 0,
                        // the zero-based child index that OnSelectPanel expects. It is captured by
                        // value because page goes on changing.
                        button->onClick.AddListener([self, p = page - 1] {
                            if (auto* hud = self.Get()) {
                                hud->OnSelectPanel(p);
                                hud->PlayClickSound();
                            }
                        });
                    }
                }
        }
        engine::GameObject* row = runtime.Instantiate(jobRowButton, rows);
        if (!row) co_return;
        row->name = jobs[i].jobName;
        row->transform().localScale = {1, 1, 1};
        jobButtonsRef.push_back(row);
        if (auto* details = row->GetComponent<JobButton>()) details->SetJobDetails(jobs[i]);
        if (auto* button = row->GetComponent<engine::ui::Button>()) {
            // Listeners registered earlier are removed first, then the click is tied to this row's
            // index. Capturing i by value keeps that index after the loop moves on.
            button->onClick.RemoveAllListeners();
            engine::Handle<UIController> self = this;
            button->onClick.AddListener([self, i] {
                if (auto* hud = self.Get()) hud->OnJobSelected(i);
            });
        }
        PlayClickSound();
    }
    co_await engine::NextFrame{};
    if (rows)
        if (auto* rect = rows->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->sizeDelta.y = static_cast<float>(jobs.size()) * kJobRowHeight;
    OnSelectPanel(0);
    // Selecting the first job fills in the details and reports the choice to JobsManager if no job
    // is running.
    OnJobSelected(0);
}

void UIController::OnSelectPanel(int page) {
    engine::GameObject* pages = jobSelectionBtnContainer.Get();
    int count = pages ? pages->transform().childCount() : 0;
    // page is a zero-based child index. Without a container the count is 0, so any index is
    // refused and nothing is switched.
    if (page < 0 || page >= count) {
        Log::Error("Invalid panel index selected.");
        return;
    }
    Log::Info("OnSelectPanel: " + std::to_string(page));
    for (int i = 0; i < count; ++i) pages->transform().GetChild(i)->gameObject().SetActive(i == page);
}

void UIController::SetPreviousSelectedJobBtn() { SetChildImage(previousSelectedJobBtn.Get(), jobUnSelectedSprite); }

void UIController::OnJobSelected(int index) {
    // The index must fit both lists, because their lengths can differ: currentJobs is set before
    // the rows are made, and a failed Instantiate ends the build early.
    if (index < 0 || index >= static_cast<int>(currentJobs.size()) || index >= static_cast<int>(jobButtonsRef.size()))
        return;
    // The old highlight comes off before the new one goes on. In the other order, choosing the
    // same row again would leave it looking unselected.
    SetPreviousSelectedJobBtn();
    const JobData& job = currentJobs[index];
    selectedJobData = job;
    currentSelectedJobBtn = jobButtonsRef[index];
    SetChildImage(currentSelectedJobBtn.Get(), jobSelectedSprite);
    ShowDetails(*this, job, RouteLength(job));
    if (selectJobTrailerRef && !job.trailerImageRef.empty()) selectJobTrailerRef->sprite = job.trailerImageRef;
    previousSelectedJobBtn = currentSelectedJobBtn;
    // JobsManager is not told of the choice while a job is running, so browsing the list does not
    // replace the job under way.
    if (JobsManager::instance && !JobsManager::instance->isJobStarted) JobsManager::instance->UpdateSelectedJob(job);
    Event("Diff_job_Btn");
}

// ---------------- start, running box, abandon ----------------

void UIController::OnGetJobBtnClicked() {
    PlayClickSound();
    engine::Time::SetTimeScale(1);
    // The running-job box shows only for a job that really started.
    if (!selectedJobData || !JobsManager::instance || !JobsManager::instance->StartJob()) {
        // Reached with no selected job, with no JobsManager, or when StartJob returns false.
        // StartJob is called only after the first two checks pass, and the panels stay as they
        // were.
        DisplayInstructions("Select A Job First");
        return;
    }
    if (startJobBtn) startJobBtn->gameObject().SetActive(false);
    Show(jobSelectionPanel, false);
    Show(getAJobContainer, false);
    Show(currentRunningJobContainer, true);
    SetCurrentRunningJobContainer();
    Event("jobP_Btn_JobStarted");
}

void UIController::SetCurrentRunningJobContainer() {
    if (!selectedJobData) return;
    FollowLanguage(*this);
    ShowRunningJob(*this, *selectedJobData, RouteLength(*selectedJobData));
}

void UIController::ShowJobTextsInLanguage() {
    // Stops at the end of the shorter list and skips rows whose objects are gone.
    for (size_t i = 0; i < jobButtonsRef.size() && i < currentJobs.size(); ++i)
        if (engine::GameObject* row = jobButtonsRef[i].Get())
            if (auto* details = row->GetComponent<JobButton>()) details->SetJobDetails(currentJobs[i]);
    if (!selectedJobData) return;
    // Measured once and used for both boxes, so the route is not searched twice.
    const float distance = RouteLength(*selectedJobData);
    ShowDetails(*this, *selectedJobData, distance);
    ShowRunningJob(*this, *selectedJobData, distance);
}

// Swaps the boxes as OnJobCleared does, but also closes the pause panel and tells JobsManager to
// drop the job.
void UIController::OnAbandonJobBtnClicked() {
    PlayClickSound();
    engine::Time::SetTimeScale(1);
    Show(currentRunningJobContainer, false);
    Show(getAJobContainer, true);
    Show(pausePanel, false);
    if (JobsManager::instance) JobsManager::instance->AbandonJob();
}

// Changes the HUD only and calls nothing on JobsManager, unlike the abandon button.
void UIController::OnJobCleared() {
    Show(currentRunningJobContainer, false);
    Show(getAJobContainer, true);
}

// ---------------- completed ----------------

void UIController::EnableJobCompletedPanel() {
    Show(jobCompletedPanel, true);
    // The order matters. OnJobCompleted runs before the level and bar are read, so they show
    // whatever it changed. The panel values need the selected job, so it is cleared only after
    // they are set. The save comes last, once both calls are done.
    if (JobsManager::instance) JobsManager::instance->OnJobCompleted();
    SetJobCompletedPanelValues();
    if (JobsManager::instance) JobsManager::instance->ClearSelectedJob();
    if (GameController::instance) GameController::instance->SaveData(true);
}

void UIController::SetJobCompletedPanelValues() {
    const JobData* job = JobsManager::instance ? JobsManager::instance->GetSelectedJob() : nullptr;
    // Without a selected job the panel keeps its earlier texts, which is why this must run before
    // ClearSelectedJob.
    if (!job) return;
    if (jobCompletePanelXpBarFillImage && LevelManager::Instance)
        jobCompletePanelXpBarFillImage->fillAmount = LevelManager::Instance->GetLevelBarFillValue();
    int level = PlayerDataManager::instance ? PlayerDataManager::instance->playerData->playerLevel : 0;
    // At playerLevel 4 the two labels are made for 4 and 5; without player data they are made for
    // 0 and 1.
    SetText(currentLevelText, JobLevelText(level));
    SetText(nextLevelText, JobLevelText(level + 1));
    SetText(drivenDistanceText, JobDistanceText(job->jobDistance));
    SetText(timeTakenText, JobTimeText(job->jobTime));
    SetText(fuelConsumedText, JobFuelText(10));
    SetText(damagePenaltyText, "-$0");
    SetText(timePenaltyText, "-$0");
    if (vehicleImage && GameManager::instance)
        if (auto truck = GameManager::instance->GetVehicle(GameManager::instance->currentSelectedTruck)) {
            vehicleImage->sprite = truck->vehicleImage;
            // A truck without a picture shows none rather than a blank card.
            vehicleImage->gameObject().SetActive(!truck->vehicleImage.empty());
        }
    if (trailerImage && !job->trailerImageRef.empty()) trailerImage->sprite = job->trailerImageRef;
    SetText(totalIncomeText, "$" + std::to_string(job->jobPayment));
}

void UIController::OnjobCompletedPanelBtnPressed() {
    PlayClickSound();
    engine::Time::SetTimeScale(1);
    // This call only hides the completed panel; going from the running-job box back to the
    // get-a-job box is done by the two lines after it.
    DisableJobCompletedPanel();
    Show(currentRunningJobContainer, false);
    Show(getAJobContainer, true);
    if (GameController::instance) GameController::instance->SaveData(true);
    Event("Job_RCollected");
}

void UIController::DisableJobCompletedPanel() {
    PlayClickSound();
    engine::Time::SetTimeScale(1);
    Show(jobCompletedPanel, false);
}

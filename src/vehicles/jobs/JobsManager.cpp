/*
 * Runs a cargo job from the catalogue to its payout. StartJob places the trailer, the parking
 * marker and the cargo for selectedJob; hitching adds the end marker, and the parking trigger
 * detaches the trailer and leads through JobsPanel to OnJobCompleted, which records and pays the
 * job. isJobStarted is the shared gate: the triggers, the hitch hook and both endings test it
 * before they act. The manager outlives scenes while the objects it placed do not, so
 * LoadCompletedJobsData first clears a job whose trailer handle has gone empty.
 */
#include "vehicles/jobs/JobsManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "vehicles/CargoTrailer.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"
#include "vehicles/city/RegionManager.h"
#include "vehicles/jobs/CancelledJobNotice.h"
#include "vehicles/jobs/JobsPanel.h"
#include "vehicles/toll/TollplazaManager.h"

using engine::Log;

JobsManager* JobsManager::instance = nullptr;

// The enum's number is the index, so the order of the names must follow Cities. A number outside
// the table, such as -1 or 9 with these nine names, gives "None".
const char* CityName(Cities city) {
    static const char* names[] = {"None",   "Frankfurt", "Nancy",     "Nuremberg", "Prague",
                                  "Zurich", "Munich",    "Stuttgart", "Tremola"};
    int i = static_cast<int>(city);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "None";
}

const char* CargoTypeName(CargoType type) {
    static const char* names[] = {"None", "Cars", "Trucks", "Parts", "Tools", "Fluids"};
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "None";
}

// Sizes have no entry for none, so a number out of range reads as "Small".
const char* CargoSizeName(CargoSize size) {
    static const char* names[] = {"Small", "Medium", "Large"};
    int i = static_cast<int>(size);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Small";
}

// The base version goes straight to OnJobCompleted, so pay and clean-up still run when no HUD
// overrides it.
void JobsPanel::EnableJobCompletedPanel() {
    if (JobsManager::instance) JobsManager::instance->OnJobCompleted();
}

namespace {
void Event(const std::string& name) {
    if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

// The city comes first because jobID alone does not identify a job: jobID 4 of city 2 gives "2_4".
std::string JobKey(const JobData& job) {
    return std::to_string(static_cast<int>(job.jobRelatedTo)) + "_" + std::to_string(job.jobID);
}

// GameController holds its own copy of the flag. Each place that changes isJobStarted calls this
// too, or the two would disagree.
void SetGameJobStarted(bool started) {
    if (GameController::instance) GameController::instance->isJobStarted = started;
}
}  // namespace

void JobsManager::Awake() {
    // The instance registers on the first frame; a copy from a later scene goes at once.
    if (DestroyLaterCopy(this, instance)) return;
    // The catalogue, the record and the running job's state live in this object, so it has to stay
    // through scene loads.
    gameObject().DontDestroyOnLoad();
}

void JobsManager::Start() {
    // Set only while empty, so a second copy cannot take the place of the registered manager.
    if (!instance) instance = this;
}

void JobsManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// ---------------- catalogue and record ----------------

engine::Routine JobsManager::InitializedJobsData() {
    co_await engine::NextFrame{};
    // Cleared first, so a second run does not list each job twice.
    jobsList.clear();
    int loaded = 0;
    for (const auto& job : engine::resources::LoadAll<JobData>(kCatalogue)) {
        jobsList.push_back(*job);
        // Waits a frame after each third job to spread the copying: seven jobs pause after the
        // third and the sixth. Until the routine ends, jobsList holds only part of the catalogue.
        if (++loaded % 3 == 0) co_await engine::NextFrame{};
    }
    Log::Info("Loaded " + std::to_string(jobsList.size()) + " cargo jobs");
}

engine::Routine JobsManager::LoadCompletedJobsData() {
    co_await engine::NextFrame{};
    // A job left running by the last gameplay scene lost its trailer and markers with it.
    if (isJobStarted && !cargoTrailerRef) ClearStaleJob();
    // The record is read once in the manager's life; later gameplay starts keep the list in
    // memory, which may hold newer entries.
    if (!isCompletedJobsLoaded) {
        std::shared_ptr<JobSaveableData> data;
        // The sources are tried in this order, each only if the one before gave nothing. With no
        // record anywhere the player starts with an empty list.
        if (PlayServicesManager::instance) data = PlayServicesManager::instance->FetchData<JobSaveableData>(kSaveKey);
        if (!data) data = SerializationManager::LoadFile<JobSaveableData>(kSaveKey);
        if (!data) data = SerializationManager::Load<JobSaveableData>(kSaveKey);
        // The pointer must not be null from here on: AddCompletedJob and IsJobCompleted
        // dereference it directly.
        jobCompletedList = data ? data : std::make_shared<JobSaveableData>();
        isCompletedJobsLoaded = true;
        Log::Info("Completed cargo jobs: " + std::to_string(jobCompletedList->completedJobs.size()));
    }
    // Every save pass clears the dictionary first: the record is written by its own action.
    if (GameController::instance)
        GameController::instance->AddSavingAction([](bool) {
            // Goes through the static instance and not a captured pointer, so the action does
            // nothing when no manager is registered.
            if (instance) instance->SaveCompletedJobsData();
        });
}

void JobsManager::AddCompletedJob(int city, int jobID) {
    // Earlier entries are not searched, so a job done twice is listed twice; IsJobCompleted needs
    // only one match.
    jobCompletedList->completedJobs.push_back({static_cast<Cities>(city), jobID});
    SaveCompletedJobsData();
}

void JobsManager::SaveCompletedJobsData() {
    // Without a PlayServicesManager this does nothing, and the record stays in memory.
    if (PlayServicesManager::instance) PlayServicesManager::instance->AddFileInGameData(kSaveKey, jobCompletedList);
}

bool JobsManager::IsJobCompleted(int city, int jobID) const {
    return std::any_of(
        jobCompletedList->completedJobs.begin(), jobCompletedList->completedJobs.end(),
        [&](const JobCompletedData& d) { return static_cast<int>(d.jobRelatedCity) == city && d.jobID == jobID; });
}

// The result points into jobsList, so it must not be kept across InitializedJobsData, which clears
// and refills that vector.
const JobData* JobsManager::GetJobByID(int city, int jobID) const {
    for (const JobData& job : jobsList)
        if (static_cast<int>(job.jobRelatedTo) == city && job.jobID == jobID) return &job;
    return nullptr;
}

// ---------------- listing ----------------

void JobsManager::OnGetaJobBtnPress() {
    DisplayIncompleteJobData(RegionManager::instance ? RegionManager::instance->currentRegionId : 0);
}

void JobsManager::DisplayIncompleteJobData(int city) {
    // currentRegionId starts at -1, and OnGetaJobBtnPress passes 0 when there is no RegionManager;
    // both end here without opening a list.
    if (city <= 0) {
        Log::Info("No city selected for job display.");
        return;
    }
    // The city is the only filter: jobs already completed are passed on as well.
    std::vector<JobData> jobs;
    for (const JobData& job : jobsList)
        if (static_cast<int>(job.jobRelatedTo) == city) jobs.push_back(job);
    ShowJobDescription(jobs, city);
}

void JobsManager::ShowJobDescription(const std::vector<JobData>& jobs, int city) {
    // The list is built by the HUD on its own object, so it ends with the gameplay scene.
    JobsPanel::Get().ShowJobsPanel(jobs, city);
}

// Only an invalid path gives -1. An incomplete one is logged and still measured, so its length
// need not cover the whole way to the target.
float JobsManager::GetNavMeshPathDistance(engine::Vector3 from, engine::Vector3 to) {
    engine::nav::Navigation* nav = engine::nav::Navigation::Instance();
    engine::nav::NavMeshPath path = nav ? nav->CalculatePath(from, to) : engine::nav::NavMeshPath{};
    if (path.status == engine::nav::NavMeshPathStatus::PathInvalid) return -1;
    if (path.status != engine::nav::NavMeshPathStatus::PathComplete)
        Log::Info(std::string("Path not complete! Status: ") + engine::nav::ToString(path.status));
    return path.Length();
}

// ---------------- starting ----------------

engine::Vector3 JobsManager::GetTrailerParkingPostion(int city) const {
    // The first catalogue job of the city speaks for all its jobs, so they are expected to share
    // one parking place. A city without jobs gives a default vector.
    for (const JobData& job : jobsList)
        if (static_cast<int>(job.jobRelatedTo) == city) return job.trailerParkingPostion;
    return {};
}

engine::Vector3 JobsManager::GetTrailerParkingRotation(int city) const {
    // Has to pick the same catalogue entry as the position lookup, or the marker would stand at
    // one job's place with another job's angles.
    for (const JobData& job : jobsList)
        if (static_cast<int>(job.jobRelatedTo) == city) return job.trailerParkingRotation;
    return {};
}

bool JobsManager::StartJob() {
    if (!selectedJob) {
        Log::Error("Job is null, cannot start job.");
        return false;
    }
    if (isJobStarted) {
        Log::Warning("A job is already running: " + selectedJob->jobName);
        return false;
    }
    // The trailer is the last thing that can refuse the start, so it comes before any flag, marker
    // or notice: a failure returns with nothing to undo.
    if (!SpawnTrailer(*selectedJob)) return false;
    SetGameJobStarted(true);
    SpawnTrailerParkingDestination();
    // Needs the cargoTrailerRef that SpawnTrailer has just set. A failure to load is logged but
    // does not stop the job.
    LoadingCargo();
    if (VehicleController::instance) VehicleController::instance->SaveCurrentVehicleStatus();
    isJobStarted = true;
    // Kept apart from selectedJob: these two still name the last started job after selectedJob has
    // been reset.
    currentSelectedJobCity = selectedJob->jobRelatedTo;
    currentSelectedJobID = selectedJob->jobID;
    CancelledJobNotice::JobStarted();
    Event("JobStarted_" + JobKey(*selectedJob));
    return true;
}

void JobsManager::SpawnTrailerParkingDestination() {
    if (!selectedJob) {
        Log::Error("Job is null, cannot spawn trailer parking destination.");
        return;
    }
    // The destination city decides, not the city that offers the job: a job of city 1 ending in
    // city 3 gets its marker at the parking place of city 3's first catalogue job.
    int city = static_cast<int>(selectedJob->jobEndLocation);
    engine::Vector3 angles = GetTrailerParkingRotation(city);
    currentParkingPoint = engine::Runtime::Current().Instantiate(
        trailerParkingRef, GetTrailerParkingPostion(city), engine::Quaternion::Euler(angles.x, angles.y, angles.z));
}

bool JobsManager::SpawnTrailer(const JobData& job) {
    // The trailer appears at the spawn point of the city the player is in; the job's
    // jobStartPosition plays no part.
    engine::Transform* at =
        RegionManager::instance ? RegionManager::instance->GetCurrentCityTrailerSpawnPoint() : nullptr;
    if (!at) {
        Log::Error("No trailer spawn point in the current city: the job cannot start");
        return false;
    }
    engine::GameObject* trailer =
        engine::Runtime::Current().Instantiate(job.jobTrailerTemplate, at->position(), at->rotation());
    if (!trailer) {
        Log::Error("Job trailer template missing: " + job.jobTrailerTemplate);
        return false;
    }
    // Stored only once the object exists, because an empty handle on a running job is what marks
    // the job as stale.
    cargoTrailerRef = trailer;
    if (VehicleController::instance) VehicleController::instance->SetJobTrailerRef(trailer);
    SetRouteDestination(trailer);
    return true;
}

void JobsManager::LoadingCargo() {
    if (!selectedJob) {
        Log::Error("Job is null, cannot load cargo.");
        return;
    }
    CargoTrailer* trailer = cargoTrailerRef ? cargoTrailerRef->GetComponent<CargoTrailer>() : nullptr;
    if (!trailer) {
        Log::Error("TruckTrailer component not found on cargo trailer.");
        return;
    }
    // The search does not stop at a match, so of several areas with the right size the last one is
    // used.
    engine::GameObject* area = nullptr;
    for (const auto& a : trailer->cargoLoadAreas)
        if (a)
            if (auto* load = a->GetComponent<CargoLoadArea>(); load && load->cargoSize == selectedJob->cargoSize)
                area = a.Get();
    if (!area || area->transform().childCount() == 0) {
        Log::Error("No loading points found for the selected cargo size.");
        return;
    }
    // Several items may have the job's size. The first fills the free points, and later ones skip
    // these because each point now has a child. With four points, one of them occupied, three
    // models are placed.
    for (const CargoItem& item : cargoVehicles) {
        if (item.itemSize != selectedJob->cargoSize || item.cargoVehicles.empty()) continue;
        for (int i = 0; i < area->transform().childCount(); ++i) {
            engine::Transform* point = area->transform().GetChild(i);
            if (point->childCount() > 0) continue;  // occupied
            // Drawn anew for each point, so one trailer can carry a mix of models.
            const std::string& model =
                item.cargoVehicles[engine::Random::Range(0, static_cast<int>(item.cargoVehicles.size()))];
            engine::GameObject* cargo =
                engine::Runtime::Current().Instantiate(model, point->position(), point->rotation(), point);
            // The cargo is a child of its loading point, so this replaces the template's own scale
            // and leaves only what the point passes down.
            if (cargo) cargo->transform().localScale = {1, 1, 1};
        }
    }
}

std::string JobsManager::GetRandomVehicle(int cargoSize) {
    // Items without models are passed over, which keeps Range from getting an empty span.
    for (const CargoItem& item : cargoVehicles)
        if (static_cast<int>(item.itemSize) == cargoSize && !item.cargoVehicles.empty())
            return item.cargoVehicles[engine::Random::Range(0, static_cast<int>(item.cargoVehicles.size()))];
    Log::Warning(std::string("No vehicles found for the specified cargo size: ") +
                 CargoSizeName(static_cast<CargoSize>(cargoSize)));
    return "";
}

// ---------------- hitch, parking, end ----------------

void JobsManager::SetRouteDestination(engine::GameObject* target) { routeDestination = target; }

void JobsManager::OnTrailerAttached() {
    if (!isJobStarted || !selectedJob) {
        Log::Error("Job is null, cannot set end point.");
        return;
    }
    // The trailer can be hitched again during the same job: the marker is made the first time, and
    // later only the route is set again.
    if (!currentJobEndPoint) {
        engine::GameObject* marker = engine::Runtime::Current().Instantiate(jobEndPointRef);
        // Only the position comes from the job; the marker keeps the rotation of its template.
        if (marker)
            marker->transform().SetPositionAndRotation(selectedJob->jobEndPosition, marker->transform().rotation());
        currentJobEndPoint = marker;
    }
    SetRouteDestination(currentJobEndPoint.Get());
}

void JobsManager::TrailerParked() {
    // With the base panel the whole completion runs inside this call, so the job is already paid
    // and closed when the truck is stopped.
    JobsPanel::Get().EnableJobCompletedPanel();
    if (VehicleController::instance) VehicleController::instance->StopVehicle();
    Event("Trailer_Parked");
}

void JobsManager::DestroyTrailer() {
    engine::Destroy(cargoTrailerRef.Get());
    cargoTrailerRef = nullptr;
}

void JobsManager::DestroyMarkers() {
    engine::Destroy(currentJobEndPoint.Get());
    engine::Destroy(currentParkingPoint.Get());
    // OnTrailerAttached makes a marker only while its handle is empty, so the next job relies on
    // this reset.
    currentJobEndPoint = currentParkingPoint = nullptr;
}

void JobsManager::CalculateJobReward() {
    if (!selectedJob) {
        Log::Error("Job is null, cannot calculate job reward.");
        return;
    }
    // CalculateBonus returns its argument unchanged, so a job worth 500 cash and 40 XP pays
    // exactly that. Player data and HUD are each given the gain, not a new total.
    int xp = CalculateBonus(selectedJob->jobXp), pay = CalculateBonus(selectedJob->jobPayment);
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp, false);
    Hud::Get().UpdateXP(xp);
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(pay);
    Hud::Get().UpdateCurrency(pay);
    Log::Info("Job completed! Reward: " + std::to_string(pay));
}

void JobsManager::OnJobCompleted() {
    // The flag is cleared at the end, so a second call stops here and the job is not recorded and
    // paid twice.
    if (!isJobStarted || !selectedJob) {
        Log::Error("Job is null, cannot calculate job reward.");
        return;
    }
    Event("Job_Com_" + JobKey(*selectedJob));
    DestroyTrailer();
    DestroyMarkers();
    AddCompletedJob(static_cast<int>(selectedJob->jobRelatedTo), selectedJob->jobID);
    CalculateJobReward();
    SetGameJobStarted(false);
    if (VehicleController::instance) VehicleController::instance->ClearJobTrailerRef();
    // The player moves to the destination: after a job of city 1 ending in city 3, both the region
    // table and the player data are given city 3.
    int city = static_cast<int>(selectedJob->jobEndLocation);
    if (RegionManager::instance) RegionManager::instance->SetCurrentCity(city);
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCurrentSelectedCity(city);
    SetRouteDestination(nullptr);
    // Saved after the trailer reference is cleared and the city has changed, so the stored status
    // is that of a truck without a job.
    if (VehicleController::instance) VehicleController::instance->SaveCurrentVehicleStatus();
    if (TollplazaManager::instance) TollplazaManager::instance->OnResetTollPlazaStates();
    isJobStarted = false;
    CancelledJobNotice::JobEnded();
}

// Ends the job without pay, a record or a change of city. Unlike completion it also drops
// selectedJob.
void JobsManager::AbandonJob() {
    if (!isJobStarted || !selectedJob) {
        Log::Warning("No active job to abandon.");
        return;
    }
    Log::Info("Job abandoned: " + selectedJob->jobName);
    DestroyTrailer();
    SetRouteDestination(nullptr);
    SetGameJobStarted(false);
    if (VehicleController* vehicles = VehicleController::instance) {
        vehicles->SetCameraForTruck();
        vehicles->ClearJobTrailerRef();
        vehicles->SaveCurrentVehicleStatus();
    }
    DestroyMarkers();
    // Comes after the log line that reads its name. A new job must be selected before StartJob can
    // succeed again.
    selectedJob.reset();
    if (TollplazaManager::instance) TollplazaManager::instance->OnResetTollPlazaStates();
    isJobStarted = false;
    CancelledJobNotice::JobEnded();
}

// Unlike the two normal endings this does not call CancelledJobNotice::JobEnded: the stored key
// has to stay so that Take can still report the lost job.
void JobsManager::ClearStaleJob() {
    Log::Warning("The running job's trailer is gone with its scene: the job is cleared");
    isJobStarted = false;
    selectedJob.reset();
    // The markers went with the same scene as the trailer, so the handles are only emptied and
    // nothing is destroyed.
    currentJobEndPoint = currentParkingPoint = nullptr;
    SetRouteDestination(nullptr);
    SetGameJobStarted(false);
    if (TollplazaManager::instance) TollplazaManager::instance->OnResetTollPlazaStates();
    JobsPanel::Get().OnJobCleared();
}

// ---------------- world triggers ----------------

void JobsTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject().CompareTag("Player") || !JobsManager::instance) return;
    // During a job the board stays silent, so a truck hauling past it is not stopped.
    if (JobsManager::instance->isJobStarted) return;
    if (VehicleController::instance) VehicleController::instance->StopVehicle();
    JobsManager::instance->DisplayIncompleteJobData(static_cast<int>(triggerRelatedTo));
}

void TrailerParkingTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !(other->gameObject().CompareTag("Trailer") || other->gameObject().CompareTag("Player"))) return;
    VehicleController* vehicles = VehicleController::instance;
    Vehicle* truck = vehicles ? vehicles->currentVehicle() : nullptr;
    JobsManager* jobs = JobsManager::instance;
    // A truck is several colliders: the job completes once.
    if (!jobs || !jobs->isJobStarted) return;
    // A truck that arrives without its trailer only gets a log line; the job stays open for a
    // later entry.
    if (!truck || !truck->isTrailerAttached) {
        Log::Info("No trailer attached to park.");
        return;
    }
    // Unhitched first, because completing the job destroys the trailer while the truck lives on.
    vehicles->DetachTrailer();
    jobs->TrailerParked();
    Log::Info("Trailer parked successfully.");
}

MOTEL_REGISTER_COMPONENT(JobsManager, MOTEL_METHOD(JobsManager, OnGetaJobBtnPress),
                         MOTEL_METHOD(JobsManager, AbandonJob));
MOTEL_REGISTER_COMPONENT(JobsTrigger);
MOTEL_REGISTER_COMPONENT(TrailerParkingTrigger);
MOTEL_REGISTER_COMPONENT(CargoLoadArea);

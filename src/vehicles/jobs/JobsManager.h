#pragma once
// The cargo jobs: the catalogue, the completed-jobs record, the running job with its trailer,
// cargo and markers, and the job's end (pay, XP, the player's city moves to the destination).
// It survives scene loads; what it placed in the world goes with the gameplay scene, and a job
// left running by an earlier gameplay scene is cleared at the next one's start-up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "vehicles/jobs/JobData.h"

class JobsManager : public engine::Component {
public:
    static JobsManager* instance;
    static constexpr const char* kSaveKey = "_completedJobs";
    static constexpr const char* kCatalogue = "DataLoad/JobsData";

    // Scene values: the end marker and the parking marker (templates), the cargo models.
    std::string jobEndPointRef;
    std::string trailerParkingRef;
    std::vector<CargoItem> cargoVehicles;
    MOTEL_FIELDS(JobsManager, FIELD(jobEndPointRef), FIELD(trailerParkingRef), FIELD(cargoVehicles))

    std::vector<JobData> jobsList;
    std::shared_ptr<JobSaveableData> jobCompletedList = std::make_shared<JobSaveableData>();
    Cities currentSelectedJobCity = Cities::None;
    int currentSelectedJobID = -1;
    bool isJobStarted = false;
    std::optional<JobData> selectedJob;
    engine::Handle<engine::GameObject> currentParkingPoint, currentJobEndPoint, cargoTrailerRef;
    bool isCompletedJobsLoaded = false;
    // Where the minimap route leads: the job's trailer, then its end marker; none without a job.
    engine::Handle<engine::GameObject> routeDestination;

    // Loads the cargo-job catalogue (the menu start-up's first run).
    engine::Routine InitializedJobsData();
    // Reads the completed-jobs record and registers its saving action (the gameplay start-up).
    engine::Routine LoadCompletedJobsData();
    void OnGetaJobBtnPress();
    void DisplayIncompleteJobData(int city);
    void ShowJobDescription(const std::vector<JobData>& jobs, int city);
    // Starts the selected job; false (with its log line) when there is none or no trailer.
    bool StartJob();
    // The hitch hook for the running job's trailer: its end marker and route.
    void OnTrailerAttached();
    void TrailerParked();
    void OnJobCompleted();
    void AbandonJob();
    // The length of the route over the navigation mesh between two points; -1 without a path.
    float GetNavMeshPathDistance(engine::Vector3 from, engine::Vector3 to);

    bool IsJobInProgress() const { return isJobStarted; }
    const JobData* GetSelectedJob() const { return selectedJob ? &*selectedJob : nullptr; }
    void UpdateSelectedJob(const JobData& job) { selectedJob = job; }
    void ClearSelectedJob() { selectedJob.reset(); }
    void AddCompletedJob(int city, int jobID);
    void SaveCompletedJobsData();
    bool IsJobCompleted(int city, int jobID) const;
    const JobData* GetJobByID(int city, int jobID) const;
    engine::Vector3 GetTrailerParkingPostion(int city) const;
    engine::Vector3 GetTrailerParkingRotation(int city) const;
    void SpawnTrailerParkingDestination();
    bool SpawnTrailer(const JobData& job);
    void LoadingCargo();
    void DestroyTrailer();
    void CalculateJobReward();
    int CalculateBonus(int amount) const { return amount; }
    // The first cargo item of `cargoSize` with models gives one at random; "" for none.
    std::string GetRandomVehicle(int cargoSize);
    // Forgets a job whose trailer went with its scene, so nothing charges or waits for it.
    void ClearStaleJob();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void DestroyMarkers();
    void SetRouteDestination(engine::GameObject* target);
};

// A city's job board in the world: driving in without a running job stops the truck and lists
// that city's jobs.
class JobsTrigger : public engine::Component {
public:
    Cities triggerRelatedTo = Cities::None;
    MOTEL_FIELDS(JobsTrigger, FIELD(triggerRelatedTo))
    void OnTriggerEnter(engine::Collider* other) override;
};

// The parking marker of the running job: the hitched trailer (or its truck) entering completes it.
class TrailerParkingTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

// One load area of a trailer: the size of cargo it takes; its children are the loading points.
class CargoLoadArea : public engine::Component {
public:
    CargoSize cargoSize = CargoSize::Small;
    MOTEL_FIELDS(CargoLoadArea, FIELD(cargoSize))
};

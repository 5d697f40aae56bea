/*
 * Defines the records a cargo job moves through: JobsManager copies JobData from the catalogue,
 * matches CargoItem to it by size, and appends a JobCompletedData when the job is done. A job is
 * identified by its city and jobID together, as lookups compare both. The numbers of the cargo
 * enums index name tables in JobsManager.cpp, so enum and table must change together.
 */
#pragma once
// The cargo-job records: a job of the catalogue ("DataLoad/JobsData"), the cargo models by size
// and the completed-jobs save record ("_completedJobs"). The enum names are shown to the player.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Math.h"
#include "vehicles/city/Cities.h"

enum class CargoType : int { None = 0, Cars = 1, Trucks = 2, Parts = 3, Tools = 4, Fluids = 5 };
enum class CargoSize : int { Small = 0, Medium = 1, Large = 2 };

const char* CityName(Cities city);
const char* CargoTypeName(CargoType type);
const char* CargoSizeName(CargoSize size);

struct JobData {
    std::string jobName;
    int jobID = 0;
    std::string jobDescription;
    int requiredTruckIndex = 0;
    int requiredTrailerIndex = 0;
    int jobLevel = 0;
    int jobPayment = 0;
    int jobXp = 0;
    std::string jobTime;
    float jobDistance = 0;
    int jobMaxCargo = 0;
    Cities jobRelatedTo = Cities::None;
    std::string jobCompletedImg;
    Cities jobStartLoaction = Cities::None;
    // Becomes the player's current city on completion, and picks the city whose parking place is
    // used.
    Cities jobEndLocation = Cities::None;
    engine::Vector3 jobStartPosition{};
    engine::Vector3 jobEndPosition{};
    CargoType cargoType = CargoType::None;
    CargoSize cargoSize = CargoSize::Small;
    std::string jobMapPreview;
    std::string jobTrailerTemplate;
    // Looked up by city, not by job: a running job parks at the place held by the first catalogue
    // job whose jobRelatedTo equals its jobEndLocation.
    engine::Vector3 trailerParkingPostion{};
    // Euler angles in degrees.
    engine::Vector3 trailerParkingRotation{};
    std::string trailerImageRef;
    MOTEL_FIELDS(JobData, FIELD(jobName), FIELD(jobID), FIELD(jobDescription), FIELD(requiredTruckIndex),
                 FIELD(requiredTrailerIndex), FIELD(jobLevel), FIELD(jobPayment), FIELD(jobXp), FIELD(jobTime),
                 FIELD(jobDistance), FIELD(jobMaxCargo), FIELD(jobRelatedTo), FIELD(jobCompletedImg),
                 FIELD(jobStartLoaction), FIELD(jobEndLocation), FIELD(jobStartPosition), FIELD(jobEndPosition),
                 FIELD(cargoType), FIELD(cargoSize), FIELD(jobMapPreview), FIELD(jobTrailerTemplate),
                 FIELD(trailerParkingPostion), FIELD(trailerParkingRotation), FIELD(trailerImageRef))
};

// The cargo models of one size (templates), listed on the jobs manager.
struct CargoItem {
    std::string itemName;
    CargoSize itemSize = CargoSize::Small;
    // Template names, one drawn at random per free loading point; an item with an empty list is
    // skipped.
    std::vector<std::string> cargoVehicles;
    MOTEL_FIELDS(CargoItem, FIELD(itemName), FIELD(itemSize), FIELD(cargoVehicles))
};

struct JobCompletedData {
    Cities jobRelatedCity = Cities::None;
    int jobID = 0;
    MOTEL_FIELDS(JobCompletedData, FIELD(jobRelatedCity), FIELD(jobID))
};

struct JobSaveableData {
    std::vector<JobCompletedData> completedJobs;
    MOTEL_FIELDS(JobSaveableData, FIELD(completedJobs))
};

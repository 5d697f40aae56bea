#pragma once
// The player truck's controller: binds the spawned truck, keeps its fuel in the vehicle save
// record, runs the engine start with its camera move, the camera-mode and low-fuel hooks, and
// the way in and out of the cab (in by the HUD's engine start, out while standing by the motel).
#include <memory>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "vehicles/VehicleSaveableData.h"

namespace engine::vehicle {
class CarController;
class VehicleCamera;
}  // namespace engine::vehicle
namespace engine::ui {
class Text;
}
class Vehicle;

class VehicleController : public engine::Component {
public:
    static VehicleController* instance;

    // Scene values.
    engine::Handle<engine::vehicle::VehicleCamera> drivingCamera;
    float cameraRotateDuration = 0.5f;
    float tpscameraHeight = 8;
    float tpscameraDistance = 15;
    // The walking player (back where it got in when the driver gets out), its on-screen
    // controls, the button that gets out, and how near the motel's parking the truck must stand.
    engine::Handle<engine::GameObject> walkingPlayer;
    std::vector<engine::Handle<engine::GameObject>> walkingControls;
    engine::Handle<engine::GameObject> getOutButton;
    engine::Handle<engine::GameObject> detachTrailerButton;
    engine::Handle<engine::GameObject> motelParking;
    float getOutDistance = 40;
    // The dashboard's readouts: litres in the tank and km/h.
    engine::Handle<engine::ui::Text> fuelText;
    engine::Handle<engine::ui::Text> speedText;
    MOTEL_FIELDS(VehicleController, FIELD(drivingCamera), FIELD(cameraRotateDuration), FIELD(tpscameraHeight),
                 FIELD(tpscameraDistance), FIELD(walkingPlayer), FIELD(walkingControls), FIELD(getOutButton),
                 FIELD(detachTrailerButton), FIELD(motelParking), FIELD(getOutDistance), FIELD(fuelText),
                 FIELD(speedText))

    std::vector<int> purchaseVehicleIndex;
    std::shared_ptr<VehicleSaveableData> vehicleSaveableData = std::make_shared<VehicleSaveableData>();
    engine::Handle<engine::vehicle::CarController> currentCarController;
    float vehicleFuelCapacity = 0, vehicleFuelConsumptionRate = 0, vehicleRemainingFuel = 0;
    bool isDataInitialized = false;
    engine::Handle<engine::GameObject> jobTrailerRef;
    bool isDriving = false;

    engine::Routine InitializeData();
    void StopVehicle();
    void EnableVehicleCamera();
    void OnClickEngineStart();
    engine::Routine LerpCameraToZero();
    void SetCameraDistanceAndHeight();
    void SetCameraForTruck();
    void SetCameraForTrailer();
    void EnableSideMirror();
    // The low-fuel hook; `crossing` is true on the step the tank fell below 10 %.
    void CheckCurrentVehicelFuel(bool crossing);
    // The hitch hook, once per hitch; and the parking trigger's detach.
    void TrailerAttached();
    void DetachTrailer();
    void ClearJobTrailerRef();
    void SetJobTrailerRef(engine::GameObject* trailer) { jobTrailerRef = trailer; }
    engine::GameObject* GetJobTrailerRef() const { return jobTrailerRef.Get(); }
    void SaveCurrentVehicleStatus();
    void SaveVehicleUsedData(bool saveOnLeaving);
    void LoadSaveableVehicleData();
    bool isVehicleDataExists(int vehicleIndex);
    void AddVehicleDatainSaveableData(const std::string& vehicleName, int vehicleIndex, float vehicleRemainingFuel,
                                      bool updataData);
    VehiclesData* GetVehicleDataByIndex(int vehicleIndex);
    bool IsVehicleFuelTankFull();
    void OnRefillFuel();
    void OnSpecificLiterFuelAdd(int liter);
    bool CheckHandBrakeApllied();
    void DisableHandeBrake();
    void CheckEngineStartOrStop();
    void EnableVehicleIndicator(engine::GameObject* truck);
    void DisableVehicleIndicator(engine::GameObject* truck);
    void UpdatePruchaseVehicleList(int index) { purchaseVehicleIndex.push_back(index); }
    void setCamenraPositonAndRotation();

    // The camera button: the driving camera's mode-change request.
    void ChangeCamera();
    // Out of the cab: shown while the truck stands near the motel, or anywhere once it ran dry.
    bool CanGetOut();
    // The truck stands within getting-out distance of the motel's parking (a missing parking: no).
    bool TruckIsByTheMotel() const;
    void OnGetOutBtnPressed();

    Vehicle* currentVehicle() const;
    // The loadout keys of the kit's truck templates, in template order ("" for a template
    // without a loadout store).
    static std::vector<std::string> TemplateLoadoutKeys();
    // Registers the action that puts back, on every save pass, the loadouts of the trucks not
    // driven in this run as the save file held them.
    void KeepOtherTrucksLoadouts();

    // Puts a truck that fell out of the world back at the current city's spawn point.
    void ReturnFallenTruck();
    static constexpr float kFallenBelow = -3;  // metres: the roads and cities lie at 0

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

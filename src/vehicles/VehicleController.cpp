/*
 * Runs the player's truck from its spawn until it is parked: fuel record, cab, driving camera,
 * trailer and refills. InitializeData needs the truck to be spawned and known to the game
 * controller first, and sets isDataInitialized at its end; until then the fuel record is not
 * saved. The truck is reached through currentCarController, which may be empty. Two pairs must
 * stay in step: isDriving with the walking player's objects, and the vehicle's isTrailerAttached
 * flag with the trailer the car really pulls, which Update compares each frame.
 */
#include "vehicles/VehicleController.h"

#include <algorithm>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Hud.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TruckTrailer.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleKit.h"
#include "vehicles/CargoTrailer.h"
#include "vehicles/MiniCameraFollower.h"
#include "vehicles/TrailerHitch.h"
#include "vehicles/TruckFuelTank.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleLoadoutStore.h"
#include "vehicles/city/RegionManager.h"
#include "vehicles/jobs/JobsManager.h"

using engine::Log;
using engine::vehicle::CarController;
using engine::vehicle::VehicleCamera;

VehicleController* VehicleController::instance = nullptr;

namespace {
// The same key is used for each place the record is read from and for saving it, so changing it
// loses the stored fuel levels.
constexpr const char* kSaveKey = "_vehicleSaveableData";

// Without a manager the answer is -1, the same as no truck selected; LoadSaveableVehicleData tests
// for a negative index.
int SelectedTruck() { return GameManager::instance ? GameManager::instance->currentSelectedTruck : -1; }

std::string TruckName(int index) { return GameManager::instance ? GameManager::instance->GetVehicleName(index) : ""; }
}  // namespace

void VehicleController::Start() {
    if (!instance) instance = this;
}

void VehicleController::OnDestroy() { UnregisterSingleInstance(this, instance); }

// Looked up on each call instead of kept, so it follows a change of currentCarController at once.
Vehicle* VehicleController::currentVehicle() const {
    CarController* car = currentCarController.Get();
    return car ? car->gameObject().GetComponent<Vehicle>() : nullptr;
}

engine::Routine VehicleController::InitializeData() {
    co_await engine::NextFrame{};
    if (GameManager::instance)
        for (const TruckDynamicData& t : GameManager::instance->purchasVehicles->TruckDynamicData)
            UpdatePruchaseVehicleList(t.vehicleIndex);
    // The cast leaves the handle empty if the current vehicle is not a CarController; the routine
    // then ends at the check after the next frame.
    if (GameController::instance)
        currentCarController = dynamic_cast<CarController*>(GameController::instance->GetCurrentVehice());
    // Comes after the car is known, because a truck without an entry gets one with the car's
    // present fuel, and before GetVehicleDataByIndex, which reads the record without a null check.
    LoadSaveableVehicleData();
    co_await engine::NextFrame{};
    CarController* car = currentCarController.Get();
    if (!car) {
        Log::Warning("No truck was spawned: driving is not available in this run");
        co_return;
    }
    if (GameController::instance) GameController::instance->UpdateMiniCameraFollowObject(&car->gameObject());
    KeepOtherTrucksLoadouts();
    // The saved level replaces the one the truck was spawned with, held within the tank: 350
    // litres saved for a tank of 300 become 300.
    if (VehiclesData* entry = GetVehicleDataByIndex(SelectedTruck()))
        car->fuelTank = std::clamp(entry->vehicleRemainingFuel, 0.0f, car->fuelTankCapacity);
    EnableVehicleIndicator(&car->gameObject());
    SetCameraDistanceAndHeight();
    vehicleFuelCapacity = car->fuelTankCapacity;
    vehicleFuelConsumptionRate = car->fuelConsumptionRate;
    // Copied after the saved level was put in the tank, so this holds the restored fuel.
    vehicleRemainingFuel = car->fuelTank;
    // The driving camera stays off until LerpCameraToZero has finished its swing.
    if (VehicleCamera* camera = drivingCamera.Get()) camera->SetEnabled(false);
    if (Vehicle* v = currentVehicle()) v->SetHornSourceToSoundController();
    setCamenraPositonAndRotation();
    // The action looks up instance when it runs rather than holding this controller, which may be
    // gone by then.
    if (GameController::instance)
        GameController::instance->AddSavingAction([](bool leaving) {
            if (instance) instance->SaveVehicleUsedData(leaving);
        });
    // Set last, since SaveVehicleUsedData takes it as the sign that the record and the tank level
    // are ready to be written.
    isDataInitialized = true;
}

// ---------------- loadouts ----------------

std::vector<std::string> VehicleController::TemplateLoadoutKeys() {
    std::vector<std::string> keys;
    auto* kit = engine::vehicle::VehicleKit::instance;
    if (!kit) return keys;
    for (const std::string& path : kit->vehicleTemplates) {
        std::string key;
        auto text = engine::files::ReadText(engine::Runtime::Current().AssetsRoot() + "/" + path);
        // Parsing without exceptions turns broken JSON into a value that is not an object, so a
        // bad template is passed over instead of ending the start-up.
        auto root = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        if (root.is_object() && root.contains("components") && root["components"].is_array())
            for (const auto& c : root["components"])
                if (c.is_object() && c.value("type", "") == "VehicleLoadoutStore" && c.contains("saveFileName") &&
                    c["saveFileName"].is_string())
                    key = c["saveFileName"].template get<std::string>();
        // Pushed for a template that could not be read or names no key as well, so that position i
        // in the list stays truck i; KeepOtherTrucksLoadouts compares i with the selected truck.
        keys.push_back(key);
    }
    return keys;
}

void VehicleController::KeepOtherTrucksLoadouts() {
    std::vector<std::string> keys = TemplateLoadoutKeys();
    if (std::string why = VehicleLoadoutStore::CheckLoadoutKeys(keys); !why.empty()) {
        Log::Error("Truck loadout keys: " + why + "; only the driven truck's loadout is saved");
        return;
    }
    if (!PlayServicesManager::instance || !GameController::instance) return;
    // Each loadout is kept as finished text, paired with its key; a truck with nothing stored is
    // left out.
    std::vector<std::pair<std::string, std::string>> kept;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (i == SelectedTruck()) continue;  // the driven truck's store saves its own
        if (auto loaded = PlayServicesManager::instance->FetchData<engine::vehicle::VehicleLoadout>(keys[i]))
            kept.emplace_back(keys[i], engine::vehicle::LoadoutToJson(*loaded));
    }
    if (kept.empty()) return;
    // The list is captured by value because it must outlive this method. Every save writes the
    // same start-up text again, which carries the loadouts of the parked trucks along unchanged.
    GameController::instance->AddSavingAction([kept](bool) {
        if (PlayServicesManager::instance)
            for (const auto& [key, text] : kept) PlayServicesManager::instance->AddTextInGameData(key, text);
    });
}

// ---------------- the save record ----------------

void VehicleController::LoadSaveableVehicleData() {
    std::shared_ptr<VehicleSaveableData> data;
    // The sources are tried in order and the first that has a record wins. An empty record is made
    // if none has, so vehicleSaveableData is not null after this method.
    if (PlayServicesManager::instance) data = PlayServicesManager::instance->FetchData<VehicleSaveableData>(kSaveKey);
    if (!data) data = SerializationManager::LoadFile<VehicleSaveableData>(kSaveKey);
    if (!data) data = SerializationManager::Load<VehicleSaveableData>(kSaveKey);
    if (!data) data = std::make_shared<VehicleSaveableData>();
    vehicleSaveableData = data;
    int selected = SelectedTruck();
    if (selected < 0) return;
    bool known = std::any_of(data->vehiclesData.begin(), data->vehiclesData.end(),
                             [&](const VehiclesData& d) { return d.vehicleIndex == selected; });
    // Passing false appends without a search, which makes no duplicate here because the index was
    // just looked for.
    if (!known) {
        CarController* car = currentCarController.Get();
        AddVehicleDatainSaveableData(TruckName(selected), selected, car ? car->fuelTank : 0, false);
    }
}

bool VehicleController::isVehicleDataExists(int vehicleIndex) {
    if (GetVehicleDataByIndex(vehicleIndex)) {
        Log::Info("Vehicle data exists for index " + std::to_string(vehicleIndex));
        return true;
    }
    return false;
}

VehiclesData* VehicleController::GetVehicleDataByIndex(int vehicleIndex) {
    // The result points into the vector, so it must not be kept: adding an entry may move the
    // elements. If an index occurs twice, the first entry is the one found.
    for (VehiclesData& d : vehicleSaveableData->vehiclesData)
        if (d.vehicleIndex == vehicleIndex) {
            Log::Info("Found vehicle data for index " + std::to_string(vehicleIndex));
            return &d;
        }
    Log::Warning("No vehicle data found for index " + std::to_string(vehicleIndex));
    return nullptr;
}

void VehicleController::AddVehicleDatainSaveableData(const std::string& vehicleName, int vehicleIndex,
                                                     float remainingFuel, bool updataData) {
    // With updataData the first entry of that index is overwritten, and one is added if there is
    // none. Without it an entry is added in any case, so the caller has to know that the index is
    // new.
    if (updataData)
        for (VehiclesData& d : vehicleSaveableData->vehiclesData)
            if (d.vehicleIndex == vehicleIndex) {
                d.vehicleName = vehicleName;
                d.vehicleRemainingFuel = remainingFuel;
                Log::Info("Updated vehicle data for index " + std::to_string(vehicleIndex));
                return;
            }
    vehicleSaveableData->vehiclesData.push_back({vehicleName, vehicleIndex, remainingFuel});
    Log::Info("Added new vehicle data for index " + std::to_string(vehicleIndex));
}

// The level is held between 0 and capacity: a tank of 300 standing at 320 is recorded as 300. A
// negative capacity counts as 0, because std::clamp needs an upper bound that is not below the
// lower one. This changes the record in memory; SaveVehicleUsedData hands it on for saving.
void VehicleController::SaveCurrentVehicleStatus() {
    CarController* car = currentCarController.Get();
    if (!car) return;
    // A refill may leave the tank above capacity until the next step; the record never is.
    float level = std::clamp(car->fuelTank, 0.0f, std::max(car->fuelTankCapacity, 0.0f));
    AddVehicleDatainSaveableData(TruckName(SelectedTruck()), SelectedTruck(), level, true);
}

void VehicleController::SaveVehicleUsedData(bool) {
    // Before the initialisation is complete the record may be null or the tank not yet restored,
    // and saving then could replace a good level with a wrong one.
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    // The file keeps the level the tank has now, not the one of the last refill.
    SaveCurrentVehicleStatus();
    PlayServicesManager::instance->AddFileInGameData(kSaveKey, vehicleSaveableData);
}

// ---------------- driving ----------------

void VehicleController::StopVehicle() {
    CarController* car = currentCarController.Get();
    if (!car) {
        Log::Warning("StopVehicle called, but currentCarController is not assigned!");
        return;
    }
    // The inputs alone would let the truck roll out, so the velocities are cleared as well. The
    // brake input stays on after this call.
    car->throttleInput = 0;
    car->brakeInput = 1.5f;
    auto halt = [](engine::physics::Rigidbody* body) {
        if (!body) return;
        body->velocity = {};
        body->angularVelocity = {};
    };
    halt(car->body());
    // A hitched trailer stops with its truck; left rolling it would shove the truck on.
    if (engine::vehicle::TruckTrailer* trailer = car->attachedTrailer())
        halt(trailer->gameObject().GetComponent<engine::physics::Rigidbody>());
}

void VehicleController::EnableVehicleCamera() {
    CarController* car = currentCarController.Get();
    if (!car) return;
    // Into the cab: the walking player and its controls go away while driving.
    isDriving = true;
    Show(walkingPlayer, false);
    for (auto& control : walkingControls) Show(control, false);
    if (engine::vehicle::VehicleKit* kit = engine::vehicle::VehicleKit::instance) kit->RegisterPlayerVehicle(car);
    car->canControl = true;
    // The pivot has to be at the truck's start pose before the routine is started, since
    // LerpCameraToZero reads its starting point from the pivot.
    setCamenraPositonAndRotation();
    StartRoutine(LerpCameraToZero());
    OnClickEngineStart();
}

void VehicleController::OnClickEngineStart() {
    CarController* car = currentCarController.Get();
    if (!car) return;
    car->StartEngine(true);
    // Set here too, so the flag is true on return whatever StartEngine does with it;
    // CheckEngineStartOrStop and OnRefillFuel read it.
    car->engineRunning = true;
}

engine::Routine VehicleController::LerpCameraToZero() {
    VehicleCamera* camera = drivingCamera.Get();
    engine::Transform* pivot = camera ? camera->pivot() : nullptr;
    if (!pivot) co_return;
    engine::Vector3 startPosition = pivot->localPosition;
    engine::Quaternion startRotation = pivot->localRotation;
    // The pivot swings to its rest pose first; the driving camera takes over at the end.
    for (float elapsed = 0; elapsed < cameraRotateDuration; elapsed += engine::Time::deltaTime()) {
        // Halfway through the duration t is 0.5, and the pivot is half the way from its start to
        // the local origin.
        float t = std::clamp(elapsed / cameraRotateDuration, 0.0f, 1.0f);
        pivot->localPosition = startPosition + (engine::Vector3{} - startPosition) * t;
        pivot->localRotation = engine::Slerp(startRotation, engine::Quaternion{}, t);
        co_await engine::NextFrame{};
        // The camera may have been destroyed during the wait, and then the plain pointers camera
        // and pivot must not be used again.
        if (!drivingCamera) co_return;
    }
    // The loop ends before t reaches 1, so the exact rest pose is set here. A duration of zero
    // skips the loop and comes straight to this.
    pivot->localPosition = {};
    pivot->localRotation = {};
    camera->SetEnabled(true);
}

void VehicleController::setCamenraPositonAndRotation() {
    Vehicle* v = currentVehicle();
    VehicleCamera* camera = drivingCamera.Get();
    engine::Transform* pivot = camera ? camera->pivot() : nullptr;
    if (!v || !pivot || !v->cameraStartPosition) return;
    engine::Transform& start = v->cameraStartPosition->transform();
    // Set in world space, because the start pose belongs to the truck while the pivot belongs to
    // the camera.
    pivot->SetPositionAndRotation(start.position(), start.rotation());
}

void VehicleController::SetCameraDistanceAndHeight() {
    Vehicle* v = currentVehicle();
    if (v && v->isTrailerAttached)
        SetCameraForTrailer();
    else
        SetCameraForTruck();
}

void VehicleController::SetCameraForTruck() {
    Vehicle* v = currentVehicle();
    VehicleCamera* camera = drivingCamera.Get();
    if (!v || !camera) return;
    camera->TPSDistance = v->tpsCameraDistance;
    camera->TPSHeight = v->tpsCameraHeight;
}

void VehicleController::SetCameraForTrailer() {
    // The values of the trailer actually hitched (a job's or any other); the truck's without one.
    CarController* car = currentCarController.Get();
    engine::vehicle::TruckTrailer* hitched = car ? car->attachedTrailer() : nullptr;
    CargoTrailer* trailer = hitched ? hitched->gameObject().GetComponent<CargoTrailer>() : nullptr;
    VehicleCamera* camera = drivingCamera.Get();
    // A trailer without a CargoTrailer has no camera values of its own, so the truck's are used
    // for it.
    if (!trailer || !camera) return SetCameraForTruck();
    camera->TPSDistance = trailer->tpsCameraDistance;
    camera->TPSHeight = trailer->tpsCameraHeight;
    Log::Info("Camera set for trailer view.");
}

void VehicleController::TrailerAttached() {
    Vehicle* v = currentVehicle();
    CarController* car = currentCarController.Get();
    // Both the hitch trigger and AttachedTrailerByAd report here. The flag lets the first report
    // through and stops a repeat, so the job, the camera and the event see one hitching once.
    if (!v || !car || v->isTrailerAttached) return;
    v->SetTrailerAttached();
    // The jobs hear only of their own trailer, not of any other hitched on the way.
    engine::vehicle::TruckTrailer* hitched = car->attachedTrailer();
    if (JobsManager::instance && hitched && jobTrailerRef && &hitched->gameObject() == jobTrailerRef.Get())
        JobsManager::instance->OnTrailerAttached();
    // The trailer is already coupled at this point, so StopVehicle halts both bodies.
    StopVehicle();
    SetCameraForTrailer();
    if (GameManager::instance) GameManager::instance->CallFireBase("TrailerAttached");
}

void VehicleController::DetachTrailer() {
    CarController* car = currentCarController.Get();
    if (!car) {
        Log::Warning("DetachTrailer called, but currentCarController is not assigned!");
        return;
    }
    Vehicle* v = currentVehicle();
    if (!v || !v->isTrailerAttached) {
        Log::Warning("No trailer is currently attached to detach.");
        return;
    }
    // This also clears the vehicle's flag, so the get-out and detach buttons and the camera see a
    // truck without a trailer from here on.
    TrailerHitch::DetachTrailer(*car);
    SetCameraForTruck();
    Log::Info("Trailer detached successfully.");
}

void VehicleController::EnableSideMirror() {
    VehicleCamera* camera = drivingCamera.Get();
    Vehicle* v = currentVehicle();
    if (!camera) return;
    // Every mode other than FPS counts as an outside view: it shows the truck's body and the
    // minimap picture, while FPS shows the cabin and the mirror and hides the minimap. The mode is
    // only read, so a change of view has to be made before this call.
    bool dash = camera->cameraMode != VehicleCamera::CameraMode::FPS;
    if (dash) {
        SetCameraDistanceAndHeight();
        if (v) v->DisableSideMirrorCamera();
    } else if (v) {
        v->EnableSideMirrorCamera();
    }
    if (MiniCameraFollower* follower =
            GameController::instance ? GameController::instance->miniMapCamera.Get() : nullptr) {
        if (dash)
            follower->EnableMiniCameraRenderTexture();
        else
            follower->DisbaleMiniCameraRenderTexture();
    }
    // The fuel and the speed are what a driver needs in every view; the dashboard stays hidden
    // until the engine start has put the player at the wheel.
    Hud::Get().EnableDashBoard(isDriving);
    if (engine::Camera* view = camera->viewCamera()) view->farClipPlane = 700;
}

void VehicleController::CheckCurrentVehicelFuel(bool crossing) {
    // The panel is switched on at every call, while crossing decides about the log line alone.
    if (!currentCarController) return;
    // Logged once as the tank falls below 10 %; the panel comes back each step until a refill.
    if (crossing) Log::Info("Fuel is low");
    Hud::Get().EnableLowFuelPanel(true);
}

void VehicleController::AttachedTrailerByAd() {
    CarController* car = currentCarController.Get();
    engine::GameObject* trailer = jobTrailerRef.Get();
    Vehicle* v = currentVehicle();
    CargoTrailer* cargo = trailer ? trailer->GetComponent<CargoTrailer>() : nullptr;
    auto* kitTrailer = trailer ? trailer->GetComponent<engine::vehicle::TruckTrailer>() : nullptr;
    // Everything is checked before the trailer is touched, so a failure here leaves it where it
    // was and its body as it was.
    if (!car || !trailer || !v || !cargo || !kitTrailer || !v->trailerAttchPoint || !cargo->trailerAttachPoint) {
        Log::Error("jobTrailerRef or currentCarController is NULL!");
        return;
    }
    auto* body = trailer->GetComponent<engine::physics::Rigidbody>();
    // Kinematic while it is being placed, so that forces do not push it away between the move and
    // the coupling.
    if (body) body->isKinematic = true;
    engine::Transform& hitch = v->trailerAttchPoint->transform();
    engine::Vector3 offset = trailer->transform().position() - cargo->trailerAttachPoint->transform().position();
    trailer->transform().SetPositionAndRotation(hitch.position() + offset, hitch.rotation());
    if (kitTrailer->AttachTo(*car)) {
        // The offset is measured again, now that the trailer has the hitch's rotation. This must
        // come before TrailerAttached, which sets the flag that makes the snap return without
        // moving anything.
        if (auto* hitchTrigger = trailer->GetComponentInChildren<TrailerHitch>())
            hitchTrigger->SnapToAttachPoint(&hitch, v);
        TrailerAttached();
    }
    // Reached whether or not the coupling worked, so the trailer is not left frozen.
    if (body) body->isKinematic = false;
    Log::Info("[Attach Complete]");
}

void VehicleController::SetCurrentCarController(CarController* car) { currentCarController = car; }

void VehicleController::ClearJobTrailerRef() {
    // Changes the handle and the flag and nothing else: the coupling itself and the camera values
    // are left alone.
    jobTrailerRef = nullptr;
    if (Vehicle* v = currentVehicle()) v->SetTrailerDetached();
}

// ---------------- fuel without a pump ----------------

bool VehicleController::IsVehicleFuelTankFull() {
    CarController* car = currentCarController.Get();
    TruckFuelTank* tank = car ? car->gameObject().GetComponent<TruckFuelTank>() : nullptr;
    // No car or no tank component counts as not full.
    return tank && tank->isFuelTankFull();
}

void VehicleController::OnRefillFuel() {
    CarController* car = currentCarController.Get();
    if (!car) return;
    car->fuelTank = car->fuelTankCapacity;
    // An empty tank cuts the power, so a running engine gets its fuel input back; a stopped one is
    // left as it is.
    if (car->engineRunning) car->fuelInput = 1;
    vehicleRemainingFuel = car->fuelTankCapacity;
    Hud::Get().EnableLowFuelPanel(false);
    SaveCurrentVehicleStatus();
}

void VehicleController::OnSpecificLiterFuelAdd(int liter) {
    CarController* car = currentCarController.Get();
    if (!car) return;
    if (TruckFuelTank* tank = car->gameObject().GetComponent<TruckFuelTank>()) tank->AddFuelInTak(liter);
    // With 290 of 300 litres, adding 50 can leave 340 until the next fuel step. This field takes
    // that value, while the record made below is held at 300.
    vehicleRemainingFuel = car->fuelTank;
    SaveCurrentVehicleStatus();
}

// ---------------- handbrake, engine, indicator ----------------

bool VehicleController::CheckHandBrakeApllied() {
    CarController* car = currentCarController.Get();
    return car && car->handbrakeInput;
}

void VehicleController::DisableHandeBrake() {
    // The car and the kit's controls each have a handbrake value; both are released so that one
    // does not contradict the other.
    if (CarController* car = currentCarController.Get()) car->handbrakeInput = false;
    if (engine::vehicle::VehicleKit* kit = engine::vehicle::VehicleKit::instance) kit->controls.handbrake = false;
}

void VehicleController::CheckEngineStartOrStop() {
    CarController* car = currentCarController.Get();
    if (!car) return;
    // Both hints can be due at once; the handbrake's is sent last.
    if (!car->engineRunning) Hud::Get().DisplayInstructions("Engine is Not Started");
    if (car->handbrakeInput) Hud::Get().DisplayInstructions("Release Handbrake");
}

void VehicleController::EnableVehicleIndicator(engine::GameObject* truck) {
    if (Vehicle* v = truck ? truck->GetComponent<Vehicle>() : nullptr) v->EnableIndicator();
}

void VehicleController::DisableVehicleIndicator(engine::GameObject* truck) {
    if (Vehicle* v = truck ? truck->GetComponent<Vehicle>() : nullptr) v->DisableIndicator();
}

void VehicleController::ChangeCamera() {
    if (VehicleCamera* camera = drivingCamera.Get()) camera->ChangeCamera();
}

// ---------------- out of the cab ----------------

bool VehicleController::CanGetOut() {
    CarController* car = currentCarController.Get();
    // The absolute speed is tested, so a truck rolling backwards at 3 km/h or more keeps the
    // player in as well.
    if (!isDriving || !car || std::abs(car->speed()) >= 3) return false;
    // A truck that ran dry far from the motel would keep the player at its wheel for good.
    if (car->fuelTank <= 0) return true;
    return TruckIsByTheMotel();
}

bool VehicleController::TruckIsByTheMotel() const {
    CarController* car = currentCarController.Get();
    // With no parking place set this is false, and an empty tank is then the one way out of the
    // cab.
    if (!car || !motelParking) return false;
    engine::Vector3 d = car->transform().position() - motelParking->transform().position();
    // Height does not count: a truck 3 along x and 4 along z away is at distance 5, however high
    // the ground is.
    d.y = 0;
    return d.Magnitude() <= getOutDistance;
}

void VehicleController::OnGetOutBtnPressed() {
    // Asked again at the press, since the truck may have moved since Update last set the button.
    if (!CanGetOut()) return;
    CarController* car = currentCarController.Get();
    // The brake input set by this is not cleared below, so the parked truck keeps its brake on.
    StopVehicle();
    car->KillEngine();
    car->throttleInput = car->steerInput = 0;
    if (engine::vehicle::VehicleKit* kit = engine::vehicle::VehicleKit::instance) kit->DeRegisterPlayerVehicle();
    isDriving = false;
    // Parked, the truck is seen from outside again, and the next drive starts behind it.
    if (Vehicle* v = currentVehicle()) v->DisableSideMirrorCamera();
    if (VehicleCamera* camera = drivingCamera.Get()) {
        camera->cameraMode = VehicleCamera::CameraMode::TPS;
        // Mode and switch count go back together, so the count does not speak of a view that is no
        // longer shown.
        camera->cameraSwitchCount = 0;
        camera->SetEnabled(false);
    }
    Show(walkingPlayer, true);
    for (auto& control : walkingControls) Show(control, true);
    Show(getOutButton, false);
    Hud& hud = Hud::Get();
    hud.EnableVehicelController(false);
    hud.EnableDashBoard(false);
    hud.EnableEngineStartBtn(true);
}

void VehicleController::ReturnFallenTruck() {
    CarController* car = currentCarController.Get();
    if (!car) return;
    engine::Transform* at =
        RegionManager::instance ? RegionManager::instance->GetSelectedCityVehicleSpawnPoint() : nullptr;
    if (!at && motelParking) at = &motelParking->transform();
    // With neither a spawn point nor a parking place the truck is left alone, and Update tries
    // again in the next frame.
    if (!at) return;
    // The speed of the fall is removed first, or the truck would hit the ground at the new place
    // with it.
    StopVehicle();
    car->transform().SetPositionAndRotation(at->position(), at->rotation());
    Log::Warning("The truck fell out of the world; it is back at the city's spawn point");
}

void VehicleController::Update() {
    CarController* car = currentCarController.Get();
    // Below the ground the truck would fall for good, out of reach of every road.
    if (car && car->transform().position().y < kFallenBelow) ReturnFallenTruck();
    // A trailer that went away by itself (destroyed with its scene) leaves no flag behind.
    if (Vehicle* v = currentVehicle(); v && v->isTrailerAttached && car && !car->attachedTrailer()) {
        v->SetTrailerDetached();
        SetCameraForTruck();
    }
    auto showWhen = [](const engine::Handle<engine::GameObject>& button, bool show) {
        // The button is touched only when its state differs, so SetActive is not called every
        // frame.
        if (engine::GameObject* b = button.Get(); b && b->activeSelf() != show) b->SetActive(show);
    };
    // Both buttons are settled before the return below, so they are hidden as well when there is
    // no truck or nobody drives it.
    showWhen(getOutButton, CanGetOut());
    showWhen(detachTrailerButton, isDriving && currentVehicle() && currentVehicle()->isTrailerAttached);
    if (!car || !isDriving) return;
    if (engine::input::Input::GetKeyDown(engine::input::KeyCode::Space)) DisableHandeBrake();
    // The desktop's horn key, beside the HUD's horn button.
    if (engine::input::Input::GetKeyDown(engine::input::KeyCode::H) && SoundController::instance)
        SoundController::instance->OnPlayHornSound("");
    // Rounded up, so 0.2 litres reads 1 L and a tank that still holds fuel is not shown as 0 L.
    if (engine::ui::Text* text = fuelText.Get())
        text->text = std::to_string(static_cast<int>(std::ceil(car->fuelTank))) + " L";
    // Reversing shows a positive speed, rounded to the nearest whole number: -7.6 reads 8 km/h.
    if (engine::ui::Text* text = speedText.Get())
        text->text = std::to_string(static_cast<int>(std::lround(std::abs(car->speed())))) + " km/h";
}

MOTEL_REGISTER_COMPONENT(
    VehicleController, MOTEL_METHOD(VehicleController, StopVehicle),
    MOTEL_METHOD(VehicleController, EnableVehicleCamera), MOTEL_METHOD(VehicleController, OnClickEngineStart),
    MOTEL_METHOD(VehicleController, EnableSideMirror), MOTEL_METHOD(VehicleController, DisableHandeBrake),
    MOTEL_METHOD(VehicleController, CheckEngineStartOrStop), MOTEL_METHOD(VehicleController, OnRefillFuel),
    MOTEL_METHOD(VehicleController, OnSpecificLiterFuelAdd), MOTEL_METHOD(VehicleController, OnGetOutBtnPressed),
    MOTEL_METHOD(VehicleController, DetachTrailer), MOTEL_METHOD(VehicleController, AttachedTrailerByAd));

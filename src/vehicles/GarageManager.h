#pragma once
// The menu's truck showroom: an inactive copy of every catalogue truck at the showroom point, one
// on view at a time under the orbit camera, with its details and one button that buys the truck,
// selects an owned one and then starts the gameplay scene with it. A player who owns no truck may
// always take one, whatever the cash: that is how a new player gets a first truck.
#include <string>
#include <vector>

#include "core/VehicleData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::vehicle {
class CarController;
}
class OrbitCameraController;

class GarageManager : public engine::Component {
public:
    static GarageManager* instance;

    // ---- scene values ----
    engine::Handle<OrbitCameraController> mainCamera;
    engine::Handle<engine::ui::Image> lockImage;
    engine::Handle<engine::ui::Text> carPriceText;
    // Its first child's text is the label: "PURCHASE", "SELECT" or "SELECTED".
    engine::Handle<engine::GameObject> buyButton;
    engine::Handle<engine::GameObject> rvUnLockBtn;
    engine::Handle<engine::ui::Text> vehicleNameText, vehicleNameText2, chasisText, engineText, torqueText;
    engine::Handle<engine::GameObject> spawnPosition;
    // The test drive's driving controls and its end button.
    engine::Handle<engine::GameObject> showroomCanvas;
    std::string nextScene = "gameplay";
    MOTEL_FIELDS(GarageManager, FIELD(mainCamera), FIELD(lockImage), FIELD(carPriceText), FIELD(buyButton),
                 FIELD(rvUnLockBtn), FIELD(vehicleNameText), FIELD(vehicleNameText2), FIELD(chasisText),
                 FIELD(engineText), FIELD(torqueText), FIELD(spawnPosition), FIELD(showroomCanvas), FIELD(nextScene))

    // Where a test drive's truck index is kept (written, read by nothing).
    static constexpr const char* kTestDrivePref = "SelectedVehicle";

    // ---- state ----
    engine::Handle<engine::vehicle::CarController> CurrentVehicleChange;
    // The truck whose details show, and the paging cursor.
    int currentTruckIndex = 0;
    int selectedIndex = 0;
    std::vector<engine::Handle<engine::vehicle::CarController>> _spawnedVehicles;

    // Creates the showroom copies and shows the selected truck (truck 0 for a player without one).
    void CreateVehicles();
    // Shows copy `index` alone, with its details and the camera on it; an index outside the copies
    // changes nothing.
    void SpawnVehicle(int index);
    void NextVehicle();
    void PreviousVehicle();
    void SetVehicleUI(int index);
    bool IsVehiclePurchased(int vehicleIndex) const;
    bool CanvehiclePurchase(const VehicleData& vehicle, int vehicleIndex) const;
    // Buys the truck on view when it is not owned (refused: "Not Enough Cash", and the player
    // stays), selects it when owned, then starts the gameplay scene with it.
    void OnPressBuyButton();
    // The gameplay scene with the selected truck; without one the garage opens again.
    void OpenScene();
    // The garage opens: the selected truck (or truck 0) on view, the camera free to circle it.
    void EnableCurrentPlayerVehicle(int vehicleIndex);
    // The garage's back button.
    void OnClickNextInGarage();
    void OnLeaveGarage();

    // The video unlock (GarageVideoUnlock.cpp): a rewarded video makes the truck on view owned, as
    // a purchase would without the cash, and the garage writes it at once.
    void OnPressRVUnlock();
    void OnRVUnlockSuccess(int vehicleIndex, const std::string& msg);

    // The test drive (GarageTestDrive.cpp): the truck on view, owned or not, is driven on the
    // showroom floor with the on-screen controls until the player ends it, when it stands back on
    // the showroom point. It never starts the game.
    void SelectVehicle();
    void DeSelectVehicle();
    bool isTestDriving = false;

    // The label the button shows for a truck: what it is, never what the label said before.
    enum class ButtonState { Purchase, Select, Selected };
    ButtonState StateOf(int vehicleIndex) const;
    static const char* Label(ButtonState state);

    void Start() override;
    void OnDestroy() override;

private:
    void ShowLabel(ButtonState state);
};

#pragma once
// A truck's loadout kept in the game's save store under the truck's key K (saveFileName): the
// game-data dictionary holds it as JSON text; the menu scene writes a copy "M" + K that the next
// gameplay run reads at the truck's creation.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/VehicleLoadout.h"

class VehicleLoadoutStore : public engine::Component {
public:
    // When the kit applies the loadout.
    enum InitializeMethod {
        InitOnAwake = 0,
        InitOnEnable = 1,
        InitOnStart = 2,
        InitDelayedWithFixedUpdate = 3,
        InitNever = 4
    };

    std::string saveFileName;
    bool autoLoadLoadout = true;
    bool autoSave = true;
    int initializeMethod = InitOnStart;
    MOTEL_FIELDS(VehicleLoadoutStore, FIELD(saveFileName), FIELD(autoLoadLoadout), FIELD(autoSave),
                 FIELD(initializeMethod))

    std::shared_ptr<engine::vehicle::VehicleLoadout> loadout;

    void Load();
    void Initialize();
    void Save(bool saveOnLeaving);
    void SaveInMainMneu();
    void ClearMainMenuSaveData();

    // Why a set of keys cannot be the trucks' loadout keys (empty, repeated, unsafe for a file
    // name, or a record's key); empty when they can.
    static std::string CheckLoadoutKeys(const std::vector<std::string>& keys);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    bool initialized_ = false;
    long long writtenInFrame_ = -1;  // the frame of the pass that put K into the dictionary
};

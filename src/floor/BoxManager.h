#pragma once
// Turns order lines into boxes, at its own spawn point or on a truck's box points, and keeps
// the list of boxes in the world; the open-box button opens the carried box.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/save/ItemSavingProps.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class Box;

// One order line: an item and how many boxes of it.
struct BoxDataToSpawn {
    std::shared_ptr<ItemData> item;
    int count = 0;
};

class BoxManager : public engine::Component {
public:
    static BoxManager* instance;

    struct SpawnItemData {
        int itemCount = 0;
        std::shared_ptr<ItemData> item;
        std::vector<std::shared_ptr<ItemSavingProps>> savingProps;
        // Where this line's boxes go: a child of its batch's spawn point, or the own point.
        engine::Handle<engine::GameObject> batchSpawnPoint;
        int pointIndex = 0;
    };

    // Scene values. The box template is used for items whose catalogue entry names none.
    engine::Handle<engine::GameObject> spawnPoint;
    std::string boxDeliverSound;
    std::string defaultBoxTemplate = "templates/Box.json";
    MOTEL_FIELDS(BoxManager, FIELD(spawnPoint), FIELD(boxDeliverSound), FIELD(defaultBoxTemplate))

    bool isSpawningBoxes = false;
    std::deque<SpawnItemData> boxQueue;
    std::vector<engine::Handle<engine::GameObject>> spawnedBoxes;
    int totalBoxSpawned = 0;

    // Queues one batch; its lines go in order to the children of `_spawnPoint` (null: the own
    // spawn point). A batch queued while another spawns keeps its own point.
    void StartSpawnBoxes(const std::vector<BoxDataToSpawn>& _items, engine::GameObject* _spawnPoint, bool _autoSave);
    // The open-box button: opens the carried box, or picks and opens the box under the crosshair.
    void OnPressOpenBoxPickedPanel();
    // The box the open-box button would open now: the carried one, or with empty hands the one
    // under the crosshair; null when there is none.
    static Box* OpenableBox();
    // Tutorial lookup by [category name, sub-category id, optional item id].
    engine::Transform* GetBoxById(const std::vector<std::string>& _ids, bool _enableOutline) const;
    void OnAddBox(engine::GameObject* _box);
    void OnRemoveBox(engine::GameObject* _box);
    // Reads tutorial ids [category name, sub-category, optional item id]; false (logged) when bad.
    static bool ParseTutorialIds(const std::vector<std::string>& ids, int& category, int& sub, int& id, bool& withId);
    // The box template of an item: its own, or the default one.
    std::string BoxTemplateOf(const ItemData& item) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static Box* TargetedBox();
    engine::Routine SpawnRoutine();
    Box* SpawnBox(const SpawnItemData& data, std::shared_ptr<ItemSavingProps> props, engine::Transform* point);
};

#pragma once
// A vehicle's customization: paint, wheels, upgrades and the rest. The kit stores it as the JSON
// text of this record; the customizer applies each part and records what it applied.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {

struct VehicleLoadout {
    Color paint{1, 1, 1, 1};
    int wheels = 0;
    int engineLevel = 0, handlingLevel = 0, brakeLevel = 0, speedLevel = 0;
    int spoiler = -1;
    bool siren = false;
    int customization = -1;
    std::vector<int> decals;
    Color neon{0, 0, 0, 0};
    MOTEL_FIELDS(VehicleLoadout, FIELD(paint), FIELD(wheels), FIELD(engineLevel), FIELD(handlingLevel),
                 FIELD(brakeLevel), FIELD(speedLevel), FIELD(spoiler), FIELD(siren), FIELD(customization),
                 FIELD(decals), FIELD(neon))
};

std::string LoadoutToJson(const VehicleLoadout& loadout);
// Null (logged) for text that is not a loadout.
std::optional<VehicleLoadout> LoadoutFromJson(const std::string& text);

// Applies a loadout's parts to the vehicle it sits on, in the order paint, wheels, upgrades,
// spoiler, siren, customization, decals, neon; `applied` names each part as it went on.
class VehicleCustomizer : public Component {
public:
    VehicleLoadout current;
    std::vector<std::string> applied;
    void Apply(const VehicleLoadout& loadout);
};

}  // namespace engine::vehicle

#include "platform/vehicle/VehicleLoadout.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Registry.h"

namespace engine::vehicle {

std::string LoadoutToJson(const VehicleLoadout& loadout) { return json::ToJson(loadout); }

std::optional<VehicleLoadout> LoadoutFromJson(const std::string& text) {
    return json::FromJsonText<VehicleLoadout>(text);
}

void VehicleCustomizer::Apply(const VehicleLoadout& loadout) {
    // The parts have no looks of their own yet; what went on is on record.
    current = loadout;
    applied = {"paint", "wheels", "upgrades", "spoiler", "siren", "customization", "decals", "neon"};
}

MOTEL_REGISTER_COMPONENT(VehicleCustomizer);

}  // namespace engine::vehicle

/*
 * Shifts the stored moment of leaving into the past, so that the next start sees a longer absence.
 * The menu copy is handled first, then the player record inside the save file. A copy that is
 * absent or holds no readable moment is passed over, and one moved copy is enough for success.
 */
#include "app/AwayStep.h"

#include <cmath>

#include "core/AwayMoment.h"
#include "core/PlayerData.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/WallClock.h"

namespace {

constexpr double kTicksPerHour = 3600.0 * engine::WallClock::kTicksPerSecond;

// The record's moment, `hours` earlier; false when it holds none that reads as a moment.
bool MoveBack(PlayerData& player, double hours) {
    if (!player.utcforwelcomebackreward) return false;
    const int64_t offset = engine::WallClock::LocalOffsetTicks();
    auto left = AwayMoment::Parse(*player.utcforwelcomebackreward, offset);
    if (!left) return false;
    // Hours may be fractional: 1.5 becomes 5400 seconds' worth of ticks, rounded to a whole tick.
    player.utcforwelcomebackreward =
        AwayMoment::Format(*left - static_cast<int64_t>(std::llround(hours * kTicksPerHour)));
    return true;
}

}  // namespace

bool MoveMomentOfLeavingBack(double hours, std::string& problem) {
    bool moved = false;
    if (auto copy = SerializationManager::LoadFile<PlayerData>("MPlayer"); copy && MoveBack(*copy, hours)) {
        if (!SerializationManager::Save(*copy, "MPlayer")) {
            // A failed write ends the call here, before the save file is touched.
            problem = "away: the menu copy of the player record could not be written";
            return false;
        }
        moved = true;
    }
    if (auto text = SerializationManager::LoadText("AllGameData")) {
        GameDataDictionary saved = PlayServicesManager::LoadDataToDictionary(*text);
        auto player = PlayServicesManager::FetchDataInDictFromString<PlayerData>(saved, "Player");
        if (player && MoveBack(*player, hours)) {
            // Only the "Player" entry is replaced; the dictionary's other entries are written back
            // with it.
            saved.Set("Player", GameDataValue::Of(player));
            if (!SerializationManager::Save(saved.ToJson(), "AllGameData")) {
                problem = "away: the save file could not be written";
                return false;
            }
            moved = true;
        }
    }
    if (!moved) problem = "away: no player record in the data dir keeps a moment of leaving";
    return moved;
}

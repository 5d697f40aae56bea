/*
 * Declares plain records with a field list each and fills one sample of them. MotelSave holds the
 * other records directly, in vectors and behind pointers, so one sample takes numbers, texts, an
 * enum, engine math types, lists and nulls through a conversion in a single pass.
 */
#pragma once
// A small save-like record graph shared by the binary round-trip and .NET interop tests.
// NrbfInterop.cs declares the same classes on the .NET side.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Math.h"

namespace nrbf_test {

// The fixed 32-bit type matters: the graph stores a state as an int32 value, so Dirty appears
// there as 2.
enum class RoomState : int32_t { Free = 0, Booked = 1, Dirty = 2 };

struct Guest {
    std::string name;
    int nights = 0;
    MOTEL_FIELDS(Guest, FIELD(name), FIELD(nights))
};

struct Room {
    int number = 0;
    RoomState state = RoomState::Free;
    float rate = 0;
    std::shared_ptr<Guest> guest;
    MOTEL_FIELDS(Room, FIELD(number), FIELD(state), FIELD(rate), FIELD(guest))
};

struct MotelSave {
    std::string motelName = "MOTEL";
    int day = 1;
    bool open = false;
    int64_t cash = 0;
    double rating = 0;
    uint8_t stars = 0;
    RoomState lobbyState = RoomState::Free;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Color32 sign;
    engine::Color tint;
    Guest owner;
    std::vector<Room> rooms;
    std::vector<int> prices;
    std::vector<std::string> notes;
    std::vector<engine::Vector3> path;
    std::vector<bool> lights;
    std::shared_ptr<Guest> vip;
    std::shared_ptr<Guest> nobody;
    std::optional<std::string> checkout;
    std::optional<std::string> lostKey;  // a text that may be null
    // The members of the graph come out in this order, and RecordGraphTest compares their names
    // one by one, so a change to this list needs the same change there.
    MOTEL_FIELDS(MotelSave, FIELD(motelName), FIELD(day), FIELD(open), FIELD(cash), FIELD(rating), FIELD(stars),
                 FIELD(lobbyState), FIELD(position), FIELD(rotation), FIELD(sign), FIELD(tint), FIELD(owner),
                 FIELD(rooms), FIELD(prices), FIELD(notes), FIELD(path), FIELD(lights), FIELD(vip), FIELD(nobody),
                 FIELD(checkout), FIELD(lostKey))
};

// Every field away from its default; values exact in binary so text dumps are stable.
inline MotelSave SampleSave() {
    MotelSave s;
    s.motelName = "Sunset Inn";
    s.day = 12;
    s.open = true;
    // Too large for 32 bits, so a narrowed value would not compare equal.
    s.cash = 9000000000;
    s.rating = 4.25;
    s.stars = 4;
    s.lobbyState = RoomState::Dirty;
    s.position = {1.5f, -2.0f, 3.25f};
    s.rotation = {0.0f, 0.5f, 0.0f, 0.5f};
    s.sign = {255, 128, 0, 255};
    s.tint = {0.25f, 0.5f, 0.75f, 1.0f};
    s.owner = {"Ann", 3};
    s.rooms.push_back({101, RoomState::Booked, 49.5f, std::make_shared<Guest>(Guest{"Bob", 2})});
    s.rooms.push_back({102, RoomState::Free, 39.0f, nullptr});
    s.prices = {10, 20, 30};
    s.notes = {"fix sign", "", "call \"Dan\""};
    s.path = {{0, 0, 0}, {1, 0, -1}};
    s.lights = {true, false, true};
    // nobody and lostKey are left unset, so the sample also carries a null object and a null text.
    s.vip = std::make_shared<Guest>(Guest{"Cid", 7});
    s.checkout = "noon";
    return s;
}

}  // namespace nrbf_test

#pragma once
// Keeps the delivery truck's lane through the bay clear: while a truck drives in, whatever was
// left lying in the lane (a box, an item, the paint gun) is set down beside it, on the side
// towards the motel, so that the truck never parks into it.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

class ItemPickandPlace;

class ParkingSpaceKeeper : public engine::Component {
public:
    // Scene values: the lane is a box of this size centred on the object (not turned).
    engine::Vector3 size{1, 1, 1};
    float checkInterval = 0.5f;
    MOTEL_FIELDS(ParkingSpaceKeeper, FIELD(size), FIELD(checkInterval))

    // Sets aside everything loose in the lane; the number of things moved.
    int ClearParkingSpace();
    // The point lies in the lane.
    bool InLane(engine::Vector3 point) const;

    void Update() override;

private:
    // Where the n-th thing of one pass goes: beside the lane at its own x, a row further out for each.
    engine::Vector3 AsideOf(engine::Vector3 from, int n) const;
    static bool LeftAlone(const ItemPickandPlace& item);
    float sinceCheck_ = 0;
};

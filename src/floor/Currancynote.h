#pragma once
// A cash note lying on the counter. Its values are the scene's; tapping its control plays the
// button click.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class Currancynote : public engine::Component {
public:
    int currancyIndex = 0;
    float currancyValue = 0;
    bool isCent = false;
    MOTEL_FIELDS(Currancynote, FIELD(currancyIndex), FIELD(currancyValue), FIELD(isCent))

    // Bound to the note's control in the scene (not the crosshair).
    void OnInteract();
};

#pragma once
// A developer's test bench for the tutorial's cut-out: A, S and D move the cut-out onto the
// first three positions with the first sprite, F onto the fourth with the second. A key whose
// position or sprite is missing does nothing.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

class Testing : public engine::Component {
public:
    // ---- scene values ----
    float moveSpeed = 0;
    float rotationSpeed = 0;
    std::vector<engine::Handle<engine::ui::RectTransform>> positions;
    std::vector<std::string> hallowImgs;
    engine::Handle<engine::ui::RectTransform> cutOutImg;
    engine::Handle<engine::GameObject> cutOutParent;
    MOTEL_FIELDS(Testing, FIELD(moveSpeed), FIELD(rotationSpeed), FIELD(positions), FIELD(hallowImgs), FIELD(cutOutImg),
                 FIELD(cutOutParent))

    void Update() override;
    // Puts the cut-out over `position` with sprite `sprite`: it takes the target's rectangle and
    // scale, then goes back under its parent as the first child. Out of range: nothing.
    void MoveCutOutToTarget(size_t position, size_t sprite);
    void BtnPressed(const std::string& btn);
};

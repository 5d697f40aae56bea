#pragma once
// A flat ribbon through a list of points, turned to face the camera (the navigation route).
// Headless runs keep the values only.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::render {

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    float width = 0.2f;
    Color color{1, 1, 1, 1};
    // False: the points are in the object's own space and move with it.
    bool useWorldSpace = true;
    MOTEL_FIELDS(LineRenderer, FIELD(positions), FIELD(width), FIELD(color), FIELD(useWorldSpace))

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
};

}  // namespace engine::render

#pragma once
// A camera: what the renderer looks through. Headless keeps the settings only.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1};
    // Non-empty: renders into the named texture (shown by a UI image) instead of the screen.
    std::string targetTexture;
    int depth = 0;
    // The layers it draws lines of, one bit per layer (all by default): a route line on a layer
    // of its own is seen only by the camera that asks for it.
    int cullingMask = -1;
    MOTEL_FIELDS(Camera, FIELD(fieldOfView), FIELD(nearClipPlane), FIELD(farClipPlane), FIELD(backgroundColor),
                 FIELD(targetTexture), FIELD(depth), FIELD(cullingMask))

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1) != 0; }
};

}  // namespace engine

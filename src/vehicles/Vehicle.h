#pragma once
// The game's parts of a truck template: the marker, the camera start pose, the hitch point, the
// third-person camera values, the mirror, cabin and body views, the minimap point and the horn.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine {
class AudioSource;
}

class Vehicle : public engine::Component {
public:
    engine::Handle<engine::GameObject> indicator;
    engine::Handle<engine::GameObject> cameraStartPosition;
    bool isTrailerAttached = false;
    engine::Handle<engine::GameObject> trailerAttchPoint;
    float tpsCameraDistance = 15;
    float tpsCameraHeight = 4;
    engine::Handle<engine::GameObject> sideMirror, vehicleInnerBody, vehicleOuterBody;
    engine::Handle<engine::GameObject> vehicleMapObject;
    engine::Handle<engine::AudioSource> hornAudioSource;
    MOTEL_FIELDS(Vehicle, FIELD(indicator), FIELD(cameraStartPosition), FIELD(isTrailerAttached),
                 FIELD(trailerAttchPoint), FIELD(tpsCameraDistance), FIELD(tpsCameraHeight), FIELD(sideMirror),
                 FIELD(vehicleInnerBody), FIELD(vehicleOuterBody), FIELD(vehicleMapObject), FIELD(hornAudioSource))

    void EnableIndicator();
    void DisableIndicator();
    void SetTrailerAttached() { isTrailerAttached = true; }
    bool IsTrailerAttached() const { return isTrailerAttached; }
    void SetTrailerDetached() { isTrailerAttached = false; }
    engine::Transform* GetTrailerAttachedPoint() const;
    engine::Transform* GetMapObject() const;
    void EnableSideMirrorCamera();
    void DisableSideMirrorCamera();
    void SetHornSourceToSoundController();
};

/*
 * Switches the parts of a truck on and off through handles and hands out transforms, which are
 * null when the part is not set.
 */
#include "vehicles/Vehicle.h"

#include "core/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Registry.h"

void Vehicle::EnableIndicator() {
    if (engine::GameObject* o = indicator.Get()) {
        o->SetActive(true);
        // The same layer number as the route line's, which the screen cameras leave out.
        o->layer = 8;  // "Indicator"
    }
}

void Vehicle::DisableIndicator() { Show(indicator, false); }

engine::Transform* Vehicle::GetTrailerAttachedPoint() const {
    return trailerAttchPoint ? &trailerAttchPoint->transform() : nullptr;
}

engine::Transform* Vehicle::GetMapObject() const { return vehicleMapObject ? &vehicleMapObject->transform() : nullptr; }

void Vehicle::EnableSideMirrorCamera() {
    // Cabin and outer body are switched as opposites, so one is hidden while the other shows.
    Show(sideMirror, true);
    Show(vehicleInnerBody, true);
    Show(vehicleOuterBody, false);
}

void Vehicle::DisableSideMirrorCamera() {
    Show(sideMirror, false);
    Show(vehicleInnerBody, false);
    Show(vehicleOuterBody, true);
}

void Vehicle::SetHornSourceToSoundController() {
    if (SoundController::instance) SoundController::instance->hornSound = hornAudioSource;
}

MOTEL_REGISTER_COMPONENT(Vehicle);

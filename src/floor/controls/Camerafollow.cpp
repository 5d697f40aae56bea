/*
 * UpdateWithInput does the work in a fixed order: heading and pitch, wanted distance, follow
 * point, obstruction, and finally the position built from all of them. The heading, pitch,
 * distances and follow point persist between calls, and the smoothed values chase their targets
 * from there. SetFollowTransform has to supply a target first, since an update without one returns
 * at once.
 */
#include "floor/controls/Camerafollow.h"

#include <algorithm>

#include "platform/runtime/Registry.h"

using engine::LookRotation;
using engine::Quaternion;
using engine::Slerp;
using engine::Smoothing;
using engine::Vector3;

void Camerafollow::Awake() {
    // The start distance is forced into range before it seeds both distances: 12 with a maximum of
    // 10 starts at 10.
    DefaultDistance = std::clamp(DefaultDistance, MinDistance, MaxDistance);
    _currentDistance = DefaultDistance;
    TargetDistance = _currentDistance;
    _targetVerticalAngle = 0;
    PlanarDirection = Vector3::Forward();
}

void Camerafollow::SetFollowTransform(engine::Transform* target) {
    FollowTransform = target ? &target->gameObject() : nullptr;
    if (!target) return;
    PlanarDirection = target->forward();
    // Snapping the smoothed point to the new target keeps the camera from gliding over from the
    // previous one.
    _currentFollowPosition = target->position();
}

void Camerafollow::UpdateWithInput(float deltaTime, float zoomInput, Vector3 rotationInput) {
    engine::GameObject* follow = FollowTransform.Get();
    if (!follow) return;
    engine::Transform& self = transform();
    const engine::Transform& target = follow->transform();
    Vector3 up = target.up();
    if (InvertX) rotationInput.x = -rotationInput.x;
    if (InvertY) rotationInput.y = -rotationInput.y;

    // Turn: horizontal about the target's up, vertical as a clamped pitch.
    PlanarDirection = Quaternion::AngleAxis(rotationInput.x * RotationSpeed, up) * PlanarDirection;
    // The double cross product strips whatever part of the heading lies along up, so it stays
    // planar even when the target's up changes.
    PlanarDirection = Vector3::Cross(up, Vector3::Cross(PlanarDirection, up));
    Quaternion planarRotation = LookRotation(PlanarDirection, up);
    // The pitch is clamped as it accumulates, so input past the limit is not stored up: 85 with
    // vertical input -10 at speed 1 gives 95, kept as 90, and reversing responds immediately.
    _targetVerticalAngle =
        std::clamp(_targetVerticalAngle - rotationInput.y * RotationSpeed, MinVerticalAngle, MaxVerticalAngle);
    Quaternion verticalRotation = Quaternion::AngleAxis(_targetVerticalAngle, Vector3::Right());
    Quaternion rotation =
        Slerp(self.rotation(), planarRotation * verticalRotation, Smoothing(RotationSharpness, deltaTime));
    self.SetRotation(rotation);

    // Zooming while blocked starts from where the camera really is. With a target of 6 pulled in
    // to 2, a zoom input of 0.2 at speed 5 gives 3, not 7.
    if (_distanceIsObstructed && zoomInput != 0) TargetDistance = _currentDistance;
    TargetDistance = std::clamp(TargetDistance + zoomInput * DistanceMovementSpeed, MinDistance, MaxDistance);

    _currentFollowPosition =
        Vector3::Lerp(_currentFollowPosition, target.position(), Smoothing(FollowingSharpness, deltaTime));

    // Something between the follow point and the camera pulls the camera in.
    const engine::physics::RaycastHit* closest = nullptr;
    _obstructions.clear();
    Vector3 back = -(rotation * Vector3::Forward());
    if (TargetDistance > 0)
        _obstructions = engine::physics::Physics::SphereCastAll(_currentFollowPosition, ObstructionCheckRadius, back,
                                                                TargetDistance, ObstructionLayers);
    for (const auto& hit : _obstructions) {
        bool ignored = std::any_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                                   [&](const engine::Handle<engine::Collider>& c) { return c.Get() == hit.collider; });
        // A hit at distance zero would pull the camera right onto the follow point, so it is
        // skipped like an ignored collider.
        if (ignored || hit.distance <= 0) continue;
        // This pointer refers into _obstructions, so the vector must not change until the distance
        // has been read below.
        if (!closest || hit.distance < closest->distance) closest = &hit;
    }
    _distanceIsObstructed = closest != nullptr;
    // Pulling in and easing back out have separate sharpness values; with the defaults, 10000
    // against 10, the camera goes in far faster than it returns.
    if (closest)
        _currentDistance += (closest->distance - _currentDistance) * Smoothing(ObstructionSharpness, deltaTime);
    else
        _currentDistance += (TargetDistance - _currentDistance) * Smoothing(DistanceMovementSharpness, deltaTime);

    Vector3 position = _currentFollowPosition + back * _currentDistance;
    position += (rotation * Vector3::Right()) * FollowPointFraming.x;
    position += (rotation * Vector3::Up()) * FollowPointFraming.y;
    self.SetPosition(position);
}

MOTEL_REGISTER_COMPONENT(Camerafollow);

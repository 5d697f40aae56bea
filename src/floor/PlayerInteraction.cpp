/*
 * Update casts one ray per frame and keeps the result in currentInteractingObj_. OnInteract reads
 * that stored target and does not cast again, so it acts on what the latest InteractWithEnv found.
 * Losing or replacing a target switches its outline off first, except in
 * UpdateCurrentInteractingObj, which only drops the handle. The placement rays are independent of
 * this: they have their own layer mask and length and leave the target alone.
 */
#include "floor/PlayerInteraction.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Quaternion;
using engine::Vector3;

PlayerInteraction* PlayerInteraction::instance = nullptr;

namespace {

constexpr float kPlacementRayLength = 7;
constexpr float kPlacementRayTilt = 30;

void HideHoverLabel() { Hud::Get().DisplayHoverObjectName("", false, HoverInstructionType::Unknown); }

}  // namespace

void PlayerInteraction::Awake() { InstanceCheck(); }

void PlayerInteraction::InstanceCheck() { RegisterSingleInstance(this, instance, false); }

void PlayerInteraction::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayerInteraction::Update() { InteractWithEnv(); }

// The handle stores a Component while callers want the interface, which is a separate base class,
// so the dynamic_cast crosses between the two. An empty handle comes out as null.
InteractableObjects* PlayerInteraction::currentInteractingObj() const {
    return dynamic_cast<InteractableObjects*>(currentInteractingObj_.Get());
}

void PlayerInteraction::SetTarget(InteractableObjects* target) {
    currentInteractingObj_ = dynamic_cast<engine::Component*>(target);
}

void PlayerInteraction::ForgetTarget() {
    if (InteractableObjects* old = currentInteractingObj()) old->TurnOffOutline();
    currentInteractingObj_ = nullptr;
}

void PlayerInteraction::InteractWithEnv() {
    Vector3 origin = transform().position();
    Vector3 direction = transform().forward();
    // A forward vector too short to normalize becomes zero, which skips the raycast below and
    // counts as a miss.
    direction = direction.Magnitude() > 1e-5f ? direction.Normalized() : Vector3{};
    engine::physics::RaycastHit hit;
    // The reach is the sum of both distances: 3 + 0 = 3 with the defaults, and 5 after
    // SetToolDistance(2).
    bool hitSomething =
        direction != Vector3{} && engine::physics::Physics::Raycast(
                                      origin, direction, hit, envInteractionDistance + toolDistance, interactingLayer);
    if (!hitSomething || !hit.collider) {
        ForgetTarget();
        HideHoverLabel();
        return;
    }
    InteractableObjects* found = InteractableObjects::FindOn(hit.collider->gameObject());
    if (!found) {
        HideHoverLabel();
        ForgetTarget();
        return;
    }
    // Only a different old target loses its outline; staying on the same object must not switch it
    // off every frame. OnHoverItems below runs on each frame the target is hit, not just on the
    // first.
    if (InteractableObjects* old = currentInteractingObj(); old && old != found) old->TurnOffOutline();
    SetTarget(found);
    found->OnHoverItems();
}

void PlayerInteraction::OnInteract() {
    GameController* gc = GameController::instance;
    engine::GameObject* item = gc ? gc->currentPicketItem.Get() : nullptr;
    engine::GameObject* tool = gc ? gc->currentPickedTool.Get() : nullptr;
    InteractableObjects* target = currentInteractingObj();
    // While something is carried, a target gets the action if no tool is held or the tool is
    // tagged "Tool". With no target, empty hands throw the item, but a held "Tool" does nothing.
    if (item) {
        // A held tool that is not a "Tool" (a paint gun...) always throws what is carried.
        if (tool && !tool->CompareTag("Tool")) {
            ThrowCarriedItem(*item);
        } else if (target) {
            target->OnInteract();
        } else if (!tool) {
            ThrowCarriedItem(*item);
        }
        return;
    }
    if (target) target->OnInteract();
}

void PlayerInteraction::ThrowCarriedItem(engine::GameObject& item) {
    if (auto* pickable = item.GetComponent<ItemPickandPlace>())
        pickable->ThrowPickedObjects();
    else
        engine::Log::Warning("The carried object " + item.name + " cannot be thrown: it has no ItemPickandPlace");
}

std::optional<PlacementRayHitData> PlayerInteraction::Raycast(Vector3 direction) const {
    engine::physics::RaycastHit hit;
    Vector3 dir = direction.Normalized();
    if (dir == Vector3{}) return std::nullopt;
    if (!engine::physics::Physics::Raycast(transform().position(), dir, hit, kPlacementRayLength, placingLayer) ||
        !hit.collider)
        return std::nullopt;
    return PlacementRayHitData{hit.point, hit.collider};
}

std::vector<PlacementRayHitData> PlayerInteraction::GetItemPlacementColliders() const {
    Vector3 forward = transform().forward();
    // Tilted up and down about the view's own horizontal axis, so every heading gets all three.
    Vector3 across = Vector3::Cross(Vector3::Up(), forward).Normalized();
    // Looking straight up or down makes the cross product zero, so the camera's own right axis
    // serves as the tilt axis.
    if (across == Vector3{}) across = transform().right();
    std::vector<PlacementRayHitData> hits;
    // A ray that misses leaves no gap, so an index does not identify a ray: if the forward ray
    // misses and the upward one hits, the upward hit is hits[0]. The result holds zero to three
    // entries.
    for (float tilt : {0.0f, -kPlacementRayTilt, kPlacementRayTilt})
        if (auto hit = Raycast(Quaternion::AngleAxis(tilt, across) * forward)) hits.push_back(*hit);
    return hits;
}

void PlayerInteraction::UpdateCurrentInteractingObj() {
    engine::Log::Info("Empytign object-00000");
    currentInteractingObj_ = nullptr;
}

void PlayerInteraction::PlayAt(engine::fx::ParticleBurst* burst, engine::GameObject* at) {
    if (!burst || !at) return;
    // The burst is moved before it plays so that it starts at the object's place. It is a shared
    // effect, so a later call moves the same burst again.
    burst->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    burst->Play();
}

void PlayerInteraction::MoveSellParticle(engine::GameObject* _obj) { PlayAt(sellParticle.Get(), _obj); }

void PlayerInteraction::MoveDustParticle(engine::GameObject* _obj) { PlayAt(dustParticle.Get(), _obj); }

MOTEL_REGISTER_COMPONENT(PlayerInteraction, MOTEL_METHOD(PlayerInteraction, OnInteract),
                         MOTEL_METHOD(PlayerInteraction, UpdateCurrentInteractingObj),
                         MOTEL_METHOD(PlayerInteraction, SetToolDistance), MOTEL_METHOD(PlayerInteraction, StartGame));

#pragma once
// The crosshair of the first-person camera: every frame it finds the interactable under the
// crosshair and lets it describe itself on the HUD; it routes the one interact action (the
// target acts, or the carried item is thrown), casts the placement rays and plays the sell and
// dust bursts.
#include <optional>
#include <vector>

#include "platform/fx/ParticleBurst.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

// One placement ray's hit.
struct PlacementRayHitData {
    engine::Vector3 hitPoint{};
    engine::Handle<engine::Collider> hitCollider;
};

class PlayerInteraction : public engine::Component {
public:
    static PlayerInteraction* instance;

    // ---- scene values ----
    float envInteractionDistance = 3;
    float toolDistance = 0;
    int interactingLayer = engine::physics::kDefaultRaycastLayers;
    int placingLayer = engine::physics::kDefaultRaycastLayers;
    engine::Handle<engine::fx::ParticleBurst> dustParticle;
    engine::Handle<engine::fx::ParticleBurst> sellParticle;
    engine::Handle<engine::GameObject> pickedObjectParent;
    engine::Handle<engine::GameObject> interactingObj;
    MOTEL_FIELDS(PlayerInteraction, FIELD(envInteractionDistance), FIELD(toolDistance), FIELD(interactingLayer),
                 FIELD(placingLayer), FIELD(dustParticle), FIELD(sellParticle), FIELD(pickedObjectParent),
                 FIELD(interactingObj))

    bool gameStarted = false;

    // The current target, or null.
    InteractableObjects* currentInteractingObj() const;

    // The interact action (the HUD's interact button and the quick tap reach it).
    void OnInteract();
    // The three placement rays' hits: forward, then 30° up and 30° down, those that hit.
    std::vector<PlacementRayHitData> GetItemPlacementColliders() const;
    // One placement ray from the crosshair.
    std::optional<PlacementRayHitData> Raycast(engine::Vector3 direction) const;
    // Forgets the target without switching its outline off (after a sale).
    void UpdateCurrentInteractingObj();
    void MoveSellParticle(engine::GameObject* _obj);
    void MoveDustParticle(engine::GameObject* _obj);
    void SetToolDistance(float distance) { toolDistance = distance; }
    bool isAlreadyIntreact() const { return currentInteractingObj() != nullptr; }
    void StartGame(bool started) { gameStarted = started; }

    // The crosshair ray and the hover of what it finds (every frame).
    void InteractWithEnv();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InstanceCheck();
    void SetTarget(InteractableObjects* target);
    void ForgetTarget();
    void ThrowCarriedItem(engine::GameObject& item);
    static void PlayAt(engine::fx::ParticleBurst* burst, engine::GameObject* at);

    engine::Handle<engine::Component> currentInteractingObj_;
};

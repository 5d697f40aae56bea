#include "floor/PaintGun.h"

#include "core/GameController.h"
#include "floor/OutlineSwitch.h"
#include "floor/PlayerInteraction.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "ui/UIController.h"
#include "ui/tutorial/GameTutorialManager.h"

void PaintGun::OnHoverItems() {
    if (UIController* hud = UIController::instance) {
        hud->DisplayHoverObjectName(gameObject().name, true, HoverInstructionType::Unknown);
        hud->OnChangeInteraction(0, true);
    }
    SwitchOutline(gameObject(), true);
}

void PaintGun::OnInteract() {
    engine::Log::Info(gameObject().name + " Interacted");
    SetObjectToCam();
    if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(&gameObject());
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("PaintGun_Pick");
}

PaintGun* PaintGun::Carried() {
    GameController* gc = GameController::instance;
    engine::GameObject* carried = gc ? gc->currentPicketItem.Get() : nullptr;
    return carried ? carried->GetComponent<PaintGun>() : nullptr;
}

bool PaintGun::PaintTargetSurface() {
    PlayerInteraction* view = PlayerInteraction::instance;
    auto hit = view ? view->Raycast(view->transform().forward()) : std::nullopt;
    engine::Collider* surface = hit ? hit->hitCollider.Get() : nullptr;
    engine::GameObject* painted = surface ? &surface->gameObject() : nullptr;
    const bool wall = painted && painted->CompareTag("Wall");
    const bool floor = painted && painted->CompareTag("Floor");
    if (!wall && !floor) {
        if (UIController::instance) UIController::instance->DisplayInstructions("Aim At A Wall Or The Floor!");
        return false;
    }
    if (auto* look = painted->GetComponent<engine::render::MeshRenderer>())
        look->color = wall ? wallPaintColor : floorPaintColor;
    if (UIController::instance) UIController::instance->DisplayInstructions(wall ? "Wall Painted!" : "Floor Painted!");
    if (GameTutorialManager::instance)
        GameTutorialManager::instance->OnActionBtnPressed(wall ? "Paint_Wall" : "Paint_Floor");
    return true;
}

void PaintGun::TurnOffOutline() { SwitchOutline(gameObject(), false); }

MOTEL_REGISTER_COMPONENT(PaintGun);

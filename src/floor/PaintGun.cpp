/*
 * Lets the player carry a paint gun, load it and spray the wall or floor in view. OnInteract makes
 * the gun the current picked item, which is where Carried looks for it. An opened paint reaches
 * the guns through LoadPaint and is only stored; PaintTargetSurface applies it later.
 */
#include "floor/PaintGun.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "core/TutorialReports.h"
#include "floor/OutlineSwitch.h"
#include "floor/PlayerInteraction.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

void PaintGun::OnHoverItems() {
    Hud::Get().DisplayHoverObjectName(gameObject().name, true, HoverInstructionType::Unknown);
    Hud::Get().OnChangeInteraction(0, true);
    SwitchOutline(gameObject(), true);
}

void PaintGun::OnInteract() {
    engine::Log::Info(gameObject().name + " Interacted");
    SetObjectToCam();
    if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(&gameObject());
    TutorialReports::Get().OnActionBtnPressed("PaintGun_Pick");
}

PaintGun* PaintGun::Carried() {
    GameController* gc = GameController::instance;
    engine::GameObject* carried = gc ? gc->currentPicketItem.Get() : nullptr;
    return carried ? carried->GetComponent<PaintGun>() : nullptr;
}

bool PaintGun::PaintTargetSurface() {
    PlayerInteraction* view = PlayerInteraction::instance;
    // No view, no hit and a hit on something without either tag all end in the same banner and
    // false.
    auto hit = view ? view->Raycast(view->transform().forward()) : std::nullopt;
    engine::Collider* surface = hit ? hit->hitCollider.Get() : nullptr;
    engine::GameObject* painted = surface ? &surface->gameObject() : nullptr;
    const bool wall = painted && painted->CompareTag("Wall");
    const bool floor = painted && painted->CompareTag("Floor");
    if (!wall && !floor) {
        Hud::Get().DisplayInstructions("Aim At A Wall Or The Floor!");
        return false;
    }
    if (auto* look = painted->GetComponent<engine::render::MeshRenderer>()) {
        // Colour and material are both written, so a gun with no paint loaded also replaces the
        // material name of an earlier coat with an empty one.
        look->color = wall ? wallPaintColor : floorPaintColor;
        look->material = wall ? wallPaintMaterial : floorPaintMaterial;
    }
    Hud::Get().DisplayInstructions(wall ? "Wall Painted!" : "Floor Painted!");
    TutorialReports::Get().OnActionBtnPressed(wall ? "Paint_Wall" : "Paint_Floor");
    return true;
}

void PaintGun::TakePaint(const ItemData& paint) {
    // An entry without a material is refused so that it cannot wipe the paint loaded before.
    if (paint.mainCatID != CategoryName::Paint || paint.PaintMaterial.empty()) return;
    if (paint.subCatID == 0) {
        wallPaintMaterial = paint.PaintMaterial;
    } else if (paint.subCatID == 1) {
        floorPaintMaterial = paint.PaintMaterial;
    } else {
        return;  // ceiling paint: the gun sprays walls and floors only
    }
    engine::Log::Info(gameObject().name + " loaded with " + paint.itemName);
}

void PaintGun::LoadPaint(const ItemData& paint) {
    // Guns are loaded whether or not they are carried, so paint opened before the gun is picked up
    // still counts.
    for (PaintGun* gun : engine::Runtime::Current().FindObjectsOfType<PaintGun>(true)) gun->TakePaint(paint);
}

void PaintGun::TurnOffOutline() { SwitchOutline(gameObject(), false); }

MOTEL_REGISTER_COMPONENT(PaintGun);

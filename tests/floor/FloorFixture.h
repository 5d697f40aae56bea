#pragma once
// A small floor: the real player rig and touch controls, a bare HUD, a floor and one wall, plus
// helpers that aim the camera, build targets and items in code and make the touch gestures.
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/ItemPickandPlace.h"
#include "floor/PlacedItem.h"
#include "floor/PlayerInteraction.h"
#include "floor/controls/Camerafollow.h"
#include "floor/controls/Controllerinputmanager.h"
#include "floor/support/CountingInteractable.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/UIController.h"
#include "ui/tutorial/GameTutorialManager.h"
#include "ui/tutorial/TutorialShortcut.h"

class FloorFixture : public HeadlessFixture {
protected:
    static constexpr int kItemLayer = 9;

    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        LoadFloor();
        if (HasFatalFailure()) return;
        camera = PlayerInteraction::instance;
        character = runtime->Find("Player/Character");
        view = runtime->Find("Player/PlayerCamera")->GetComponent<Camerafollow>();
        ASSERT_TRUE(camera && character && view);
    }
    // The scene the tests run in.
    virtual void LoadFloor() {
        ASSERT_TRUE(LoadScene(TestPath("floor/floor_scene.json")));
        Step();
    }
    // The whole gameplay scene instead, with its start-up run to the end.
    void LoadGameplay() {
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        FinishTutorial();
    }
    // A new game starts the guided tutorial; the floor's tests are about what comes after it.
    void FinishTutorial() {
        if (!GameTutorialManager::instance) return;
        ASSERT_TRUE(FinishTutorialTaskByTask(*GameTutorialManager::instance));
        // The holiday offer follows the tutorial's end; a player closes it.
        Advance(4.2);
        if (engine::GameObject* offer = runtime->Find("Canvas/Shop/HolidayOffer"); offer && offer->activeSelf()) {
            ASSERT_TRUE(engine::ui::UiInput(*runtime).Click("Canvas/Shop/HolidayOffer/Box/CloseButton").ok());
        }
    }

    // ---- aiming by hand ----
    // Holds the view still so that tests can aim it by hand.
    void FreezeView() { character->GetComponent<Controllerinputmanager>()->SetEnabled(false); }
    // Puts the crosshair at `from`, looking at `to` (the view must be frozen).
    void Aim(engine::Vector3 from, engine::Vector3 to) {
        camera->transform().SetPosition(from);
        camera->transform().SetRotation(engine::LookRotation(to - from));
    }

    // ---- gestures on the touch controls ----
    engine::Vector2 Screen() const { return engine::input::Input::screenSize(); }
    engine::Vector2 LookSide() const { return {0.8f * Screen().x, 0.55f * Screen().y}; }
    // A finger lands in the joystick's area and holds the stick at `stick` for `seconds`.
    void HoldJoystick(engine::Vector2 stick, double seconds) {
        using engine::input::Input;
        using engine::input::TouchPhase;
        auto* joystick =
            runtime->Find("Canvas/TouchControls/Joystick")->GetComponent<engine::input::FloatingJoystick>();
        engine::Vector2 origin{0.2f * Screen().x, 0.3f * Screen().y};
        Input::InjectTouch(1, TouchPhase::Began, origin);
        Step();
        Input::InjectTouch(1, TouchPhase::Moved, origin + stick * joystick->handleRange);
        Advance(seconds);
        Input::InjectTouch(1, TouchPhase::Ended, origin + stick * joystick->handleRange);
        Step();
    }
    // A one-frame swipe of `pixels` on the look side.
    void Swipe(engine::Vector2 pixels) {
        using engine::input::Input;
        using engine::input::TouchPhase;
        Input::InjectTouch(2, TouchPhase::Began, LookSide());
        Step();
        Input::InjectTouch(2, TouchPhase::Moved, LookSide() + pixels);
        Step();
        Input::InjectTouch(2, TouchPhase::Ended, LookSide() + pixels);
        Step();
    }
    // Turns the view with the look pad until the crosshair points at `point`.
    void LookAt(engine::Vector3 point) {
        float sensitivity =
            runtime->Find("Canvas/TouchControls/TouchPad")->GetComponent<engine::input::TouchPad>()->sensitivity;
        engine::Vector3 to = point - view->transform().position();
        engine::Vector3 forward = view->transform().forward();
        float turn = engine::WrapDegrees(engine::YawDegrees(to) - engine::YawDegrees(forward));
        float pitch = -engine::ElevationDegrees(to);
        Swipe({turn / sensitivity, -(pitch - view->targetVerticalAngle()) / sensitivity});
        Step(2);
    }
    // A quick tap on the look side, where no HUD widget lies.
    void Tap() {
        using engine::input::Input;
        using engine::input::TouchPhase;
        ASSERT_EQ(engine::ui::UiInput(*runtime).HitTest(LookSide(), Screen()),
                  runtime->Find("Canvas/TouchControls/TapArea"));
        Input::InjectTouch(3, TouchPhase::Began, LookSide());
        Input::InjectTouch(3, TouchPhase::Ended, LookSide());
        Step(3);
    }

    // ---- building in code ----
    engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            const std::string& tag = "", int layer = kItemLayer) {
        engine::GameObject* go = runtime->CreateObject(name);
        go->tag = tag;
        go->layer = layer;
        go->transform().localPosition = position;
        go->AddComponent<engine::physics::BoxCollider>()->size = size;
        return go;
    }
    // A chair's delivered box made from the gameplay scene's box template.
    ::Box* DeliveredChairBox(engine::Vector3 position) {
        auto chair = GameManager::instance->GetItem(CategoryName::Furniture, 1, 0);
        engine::GameObject* object = runtime->Instantiate(BoxManager::instance->BoxTemplateOf(*chair));
        object->transform().localPosition = position;
        ::Box* box = object->GetComponent<::Box>();
        box->RefrenceBoxItemData(chair);
        box->SaveDeliveredBox();
        return box;
    }
    CountingInteractable* Target(const std::string& name, engine::Vector3 position) {
        return Box(name, position, {1, 1, 1})->AddComponent<CountingInteractable>();
    }
    // A pickable item standing on the floor at `feet`, half a metre wide and high, with a body and
    // its own handle, as the item templates have.
    ItemPickandPlace* Item(const std::string& name, engine::Vector3 feet, bool dynamic) {
        engine::GameObject* go = runtime->CreateObject(name);
        go->layer = kItemLayer;
        go->transform().localPosition = feet;
        auto* box = go->AddComponent<engine::physics::BoxCollider>();
        box->size = {0.5f, 0.5f, 0.5f};
        box->center = {0, 0.25f, 0};
        go->AddComponent<engine::physics::Rigidbody>()->isKinematic = true;
        engine::GameObject* body = runtime->CreateObject("Body", &go->transform());
        body->AddComponent<engine::render::MeshRenderer>()->material = "Wood";
        auto* item = go->AddComponent<ItemPickandPlace>();
        item->itemName = name;
        item->canPlaceDynamically = dynamic;
        item->placableTags = {"Floor"};
        item->validTags = {"Wall"};
        item->ignoredTags = {"Player", "AreaTrigger"};
        item->throwForceMul = 2;
        go->AddComponent<PlacedItem>()->placingItem = go;
        return item;
    }

    // ---- reading the state ----
    GameController& Game() { return *GameController::instance; }
    engine::GameObject* Carried() { return Game().currentPicketItem.Get(); }
    InteractableObjects* Targeted() const { return camera->currentInteractingObj(); }
    std::string HoverText() const {
        auto* text = UIController::instance->hoverItemNameText.Get();
        return text && text->gameObject().transform().parent()->gameObject().activeSelf() ? text->text : "";
    }

    PlayerInteraction* camera = nullptr;
    engine::GameObject* character = nullptr;
    Camerafollow* view = nullptr;
};

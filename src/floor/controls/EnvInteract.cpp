/*
 * Turns touches and the left mouse button into one tracked pointer and judges its press as a tap
 * or a swipe. Update first delivers the pointer events, then advances the timers, so a release is
 * judged on the time gathered up to the frame before. A tap goes to the HUD as the interact
 * action, and enough dragging reports a tutorial step. tapPointerId holds the tracked pointer,
 * with -1 for none.
 */
#include "floor/controls/EnvInteract.h"

#include "core/Hud.h"
#include "floor/controls/Controlsmanager.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"

using engine::Vector2;
using engine::Vector3;
using engine::input::Input;
using engine::input::TouchPhase;

EnvInteract* EnvInteract::instance = nullptr;

namespace {

// The left mouse button counts as one more pointer.
constexpr int kMousePointerId = 1000;
constexpr float kTapSeconds = 0.5f;
constexpr float kTapPixels = 0.25f;
constexpr float kSwipeMovePixels = 0.05f;
constexpr float kSwipeSeconds = 1;

Vector3 ScreenPoint(Vector2 p) { return {p.x, p.y, 0}; }

}  // namespace

void EnvInteract::Awake() { RegisterSingleInstance(this, instance, false); }

void EnvInteract::Start() {
    auto* graphic = GetComponent<engine::ui::Graphic>();
    if (!graphic || !graphic->raycastTarget)
        engine::Log::Warning("EnvInteract on " + gameObject().name + " has no raycast-target image: it takes no taps");
}

bool EnvInteract::PressedHere(Vector2 position) const {
    engine::ui::UiInput ui(gameObject().runtime());
    return ui.HitTest(position, Input::screenSize()) == &gameObject();
}

void EnvInteract::OnDestroy() { UnregisterSingleInstance(this, instance); }

void EnvInteract::OnPointerDown(int pointerId, Vector2 position) {
    // The first pointer keeps the area; a second finger is ignored until the first is released or
    // forgotten.
    if (tapPointerId != -1) return;
    tapPointerId = pointerId;
    // All three start at the same point, so the press itself does not count as swipe movement.
    m_StartPos = deltaPosition = currentPosition = ScreenPoint(position);
}

void EnvInteract::OnDrag(int pointerId, Vector2 position) {
    if (pointerId == tapPointerId) currentPosition = ScreenPoint(position);
}

void EnvInteract::OnPointerUp(int pointerId, Vector2 position) {
    if (pointerId != tapPointerId) return;
    tapPointerId = -1;
    bool quick = tapTimer < kTapSeconds;
    bool still = Vector3::Distance(ScreenPoint(position), m_StartPos) < kTapPixels;
    // Cleared before the early return below, so a long press does not eat into the time of the
    // next tap. A press of 0.6 s is no tap, and neither is one let go a full pixel away.
    tapTimer = 0;
    if (!quick || !still) return;
    Hud::Get().OnInteractBtnPressed();
}

void EnvInteract::OnInGameAd() {
    tapPointerId = -1;
    tapTimer = 0;
}

void EnvInteract::DeliverPointerEvents() {
    for (const engine::input::Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            if (PressedHere(touch.position)) OnPointerDown(touch.fingerId, touch.position);
        } else if (touch.fingerId == tapPointerId) {
            // Only a press that began on this area is followed; a finger that slides in from
            // elsewhere never matches tapPointerId.
            if (touch.phase == TouchPhase::Moved) OnDrag(touch.fingerId, touch.position);
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                OnPointerUp(touch.fingerId, touch.position);
        }
    }
    Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && PressedHere(mouse)) OnPointerDown(kMousePointerId, mouse);
    if (tapPointerId == kMousePointerId) {
        if (Input::GetMouseButtonUp(0))
            OnPointerUp(kMousePointerId, mouse);
        else
            OnDrag(kMousePointerId, mouse);
    }
    // A finger that vanished without lifting (input reset) is not held forever.
    if (tapPointerId != -1 && tapPointerId != kMousePointerId && !Input::FindTouch(tapPointerId)) OnInGameAd();
}

void EnvInteract::Update() {
    DeliverPointerEvents();
    float dt = engine::Time::deltaTime();
    if (tapPointerId != -1) {
        tapTimer += dt;
        if (!firstSwiped) {
            // Time counts only in frames where the pointer moved, and swipeTimer survives a
            // release. At 0.02 s a frame, about 50 moving frames make up the second, in one drag
            // or several.
            if (Vector3::Distance(currentPosition, deltaPosition) > kSwipeMovePixels) {
                swipeTimer += dt;
                if (swipeTimer >= kSwipeSeconds) {
                    // Counted as swiped only once the tutorial took the step; before that every
                    // further second of swiping reports it again.
                    swipeTimer = 0;
                    ReportControlsTutorialStep("Controls_T0_Swipe", [this] { firstSwiped = true; });
                }
            }
            deltaPosition = currentPosition;
        }
    }
    // While a finger is held after the swipe step is done, the two keys below are not read. They
    // report steps directly and leave firstSwiped unchanged.
    if (tapPointerId != -1 && firstSwiped) return;
    if (Input::GetKeyDown(engine::input::KeyCode::J)) ReportControlsTutorialStep("Controls_T0_Move");
    if (Input::GetKeyDown(engine::input::KeyCode::T)) {
        ReportControlsTutorialStep("Controls_T0_Swipe");
        engine::Log::Info("Called To Move Further");
    }
}

MOTEL_REGISTER_COMPONENT(EnvInteract, MOTEL_METHOD(EnvInteract, OnInGameAd));

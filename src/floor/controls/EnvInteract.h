#pragma once
// The screen area behind the touch controls: a quick tap on it is the interact action, and
// dragging on it for a second completes the tutorial's look step. The area is the widget's own
// rectangle (it needs a raycast-target image); presses that land on a HUD widget drawn above
// it are not its own.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class EnvInteract : public engine::Component {
public:
    static EnvInteract* instance;

    float tapDistance = 0;
    MOTEL_FIELDS(EnvInteract, FIELD(tapDistance))

    bool firstSwiped = false;
    engine::Vector3 m_StartPos{};
    // The tracked pointer's position as of last frame.
    engine::Vector3 deltaPosition{};
    engine::Vector3 currentPosition{};
    float tapTimer = 0;
    int tapPointerId = -1;
    float swipeTimer = 0;

    // The area's pointer events (screen pixels).
    void OnPointerDown(int pointerId, engine::Vector2 position);
    void OnDrag(int pointerId, engine::Vector2 position);
    void OnPointerUp(int pointerId, engine::Vector2 position);
    // An ad took the screen: the tracked pointer is forgotten.
    void OnInGameAd();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Touches and the left mouse button as pointer events.
    void DeliverPointerEvents();
    // The pointer came down on this area, not on a widget above it.
    bool PressedHere(engine::Vector2 position) const;
};

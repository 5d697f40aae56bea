#pragma once
// Flies a cash note to the counter's tray, or to the money box, where it disappears.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Routine.h"

enum class CurrancyMove { MovetoTry = 0, MovetoBox = 1, Destroy = 2 };

class Animatecurrancy : public engine::Component {
public:
    engine::Vector3 moneyTryPos{};
    engine::Vector3 moneyBoxPos{};
    CurrancyMove moveState = CurrancyMove::MovetoTry;
    // The fraction of the remaining way covered per second (clamped to the whole way).
    float speed = 1;
    engine::Vector3 destination{};
    MOTEL_FIELDS(Animatecurrancy, FIELD(moneyTryPos), FIELD(moneyBoxPos), FIELD(moveState), FIELD(speed),
                 FIELD(destination))

    void setCurrenDestination(CurrancyMove move, engine::Vector3 destination);

    void Awake() override;
    void Update() override;

private:
    void StepTowardsDestination();
    engine::Routine DestroyNoteSoon();
};

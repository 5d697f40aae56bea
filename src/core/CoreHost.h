#pragma once
// What core asks of the game above every floor: a sign-in that runs the menu start-up again, the
// minimap's target, the shop's offers once the tutorial is done, and the menu start-up itself.
// The game installs its host (game/GameHost); with none installed the calls do nothing.
#include "platform/runtime/Installed.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class CoreHost : public Installed<CoreHost> {
public:
    virtual ~CoreHost() = default;
    // The save services' sign-in button was pressed.
    virtual void OnSignInRequested() {}
    // The object the minimap camera follows (the player's truck while driving).
    virtual void FollowOnMinimap(engine::GameObject* /*object*/) {}
    // The tutorial's end: the shop checks a delivered special pack, then offers the holiday pack.
    virtual void CheckSpecialPkgDeliveredComplete() {}
    virtual void EnableHolidayPackPromotionalPanel() {}
    // The menu scene is up: the game manager's menu start-up runs on `runner`.
    virtual void StartMenuStartUp(engine::Component& /*runner*/) {}
};

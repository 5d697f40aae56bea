#pragma once
// The connectivity watchdog's online flag. Until the probe runs, the game counts as online.
#include "platform/runtime/GameObject.h"

class InternetConnectivity : public engine::Component {
public:
    static InternetConnectivity* instance;
    bool InterNetAvailable = true;

    bool isInterNetAvailable() const { return InterNetAvailable; }
    // The registered watchdog's flag; online when none is registered.
    static bool Online() { return !instance || instance->InterNetAvailable; }
};

#pragma once
// A developer's empty scene component, kept so that the scenes carrying it still load.
#include "platform/runtime/GameObject.h"

class Managers : public engine::Component {};

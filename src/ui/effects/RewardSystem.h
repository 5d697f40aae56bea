#pragma once
// A marker the reward panels carry; it holds nothing and does nothing.
#include "platform/runtime/GameObject.h"

class RewardSystem : public engine::Component {};

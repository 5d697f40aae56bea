#pragma once
// The managers' one-instance rule: the first copy registers itself (and, when persistent,
// survives scene loads); a later copy destroys its own object.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

// True when `self` is now the registered instance.
template <class T>
bool RegisterSingleInstance(T* self, T*& instance, bool persistent) {
    if (instance && instance != self) {
        engine::Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    if (persistent) self->gameObject().DontDestroyOnLoad();
    return true;
}

template <class T>
void UnregisterSingleInstance(T* self, T*& instance) {
    if (instance == self) instance = nullptr;
}

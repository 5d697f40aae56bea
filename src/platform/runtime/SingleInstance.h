#pragma once
// The managers' one-instance rule: the first copy registers itself (and, when persistent,
// survives scene loads); a later copy destroys its own object. The managers are components,
// so these are found from a manager's own calls without the namespace.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

// Destroys the object of `self` when another copy is already the instance; true when it did.
template <class T>
bool DestroyLaterCopy(T* self, T* instance) {
    if (!instance || instance == self) return false;
    Destroy(&self->gameObject());
    return true;
}

// True when `self` is now the registered instance.
template <class T>
bool RegisterSingleInstance(T* self, T*& instance, bool persistent) {
    if (DestroyLaterCopy(self, instance)) return false;
    instance = self;
    if (persistent) self->gameObject().DontDestroyOnLoad();
    return true;
}

template <class T>
void UnregisterSingleInstance(T* self, T*& instance) {
    if (instance == self) instance = nullptr;
}

}  // namespace engine

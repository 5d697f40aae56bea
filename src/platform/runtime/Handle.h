#pragma once
// A weak reference to an engine object: reads as null once its target has been destroyed.
#include <memory>

namespace engine {

// Base of everything a Handle may point at. The runtime owns every Object; handles only watch.
class Object {
public:
    virtual ~Object() = default;
    // Set at the end of the frame in which the object was destroyed.
    bool IsDestroyed() const { return destroyed_; }

protected:
    Object() = default;

private:
    friend class Runtime;
    friend class GameObject;
    // Shared flag so that handles can tell "gone" without touching freed memory.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool destroyed_ = false;

    template <class T>
    friend class Handle;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    Handle& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* Get() const { return (alive_ && *alive_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

private:
    void Reset(T* target) {
        target_ = target;
        alive_ = target ? static_cast<const Object*>(target)->alive_ : nullptr;
    }
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

// Shared by an object and every handle to it, so a handle can tell once the object is gone.
struct Liveness {
    bool alive = true;
};

// Base of everything that can be destroyed: scene objects, components and assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: same name, its own id and liveness.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Virtual so that a component can carry its scene object's name.
    virtual const std::string& GetName() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::int64_t GetInstanceId() const { return instanceId_; }
    bool IsAlive() const { return liveness_->alive; }
    // Destroy was called and the end of the frame has not come yet.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<const Liveness>& GetLiveness() const { return livenessView_; }

protected:
    // Called by the engine when the object is torn down; handles read as null from here on.
    void MarkDead() { liveness_->alive = false; }

    // Tears the object down at once. Plain objects (assets) only die here; scene objects and
    // components run their callbacks and leave their owner, which frees them.
    virtual void DestroyNow() { MarkDead(); }
    // For an object that refuses destruction: it is no longer pending.
    void CancelDestroy() { destroyPending_ = false; }

private:
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);

    std::string name_;
    bool destroyPending_ = false;
    std::int64_t instanceId_;
    std::shared_ptr<Liveness> liveness_;
    std::shared_ptr<const Liveness> livenessView_;
};

// A weak handle: reads as null once its target has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        target_ = target;
        liveness_ = target ? static_cast<const Object*>(target)->GetLiveness() : nullptr;
    }

    T* Get() const { return (liveness_ && liveness_->alive) ? target_ : nullptr; }
    // The pointer the handle was made from, dead or not; for identity checks only.
    T* Raw() const { return target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return Get() != nullptr; }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const Liveness> liveness_;
};

// True when the object is set and alive.
inline bool IsAlive(const Object* object) { return object != nullptr && object->IsAlive(); }

// Destroys the object at the end of the current frame; until then a scene object still counts as
// a child of its parent. Nothing for null, a dead object or a second call.
void Destroy(Object* object);
template <typename T>
void Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.Get()));
}

// Destroys the object now, for the few places that must remove a component at once. Never call it
// on the object whose callback is running: its memory is freed before the call returns.
void DestroyImmediate(Object* object);
template <typename T>
void DestroyImmediate(const Ref<T>& ref) {
    DestroyImmediate(static_cast<Object*>(ref.Get()));
}

namespace Detail {
// The runtime's end-of-frame step: carries out every Destroy requested so far, including those
// requested while doing so.
void DestroyPendingObjects();
// Forgets every pending Destroy (a test reset).
void ForgetPendingDestroys();
// Puts the object among the pending destructions even though it was asked to go at once.
void DestroyLater(Object* object);
}  // namespace Detail

}  // namespace Engine

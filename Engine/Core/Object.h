#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

class Component;
class Object;

namespace Detail {
// The table of slots: pages allocated as the number of objects alive at once grows, never moved.
struct LivenessSlot {
    std::atomic<std::uint32_t> generation;
    // The next free slot of the free list this one is in (the list of the thread that freed it).
    std::uint32_t nextFree;
};
inline constexpr std::uint32_t LivenessPageBits = 12;
inline constexpr std::uint32_t LivenessPageSize = std::uint32_t{1} << LivenessPageBits;
inline constexpr std::uint32_t LivenessPageCount = std::uint32_t{1} << 16;
extern std::atomic<LivenessSlot*> livenessPages[LivenessPageCount];
}  // namespace Detail

// Whether an object still lives, as a handle that outlasts the object: handles (Ref, an event
// handler's owner, a routine's maker) keep one and read it, cheaply, long after the object's memory
// is gone.
//
// Every living object holds a slot of one process-wide table, with the generation the slot had when
// it was taken; its death moves the slot to the next generation, which every handle taken before
// reads as dead, and frees the slot for another object. A handle is a plain value: copying one costs
// nothing and holds nothing. Handles may be read on any thread; objects are made and die on the
// frame thread, as the rest of the scene.
class Liveness {
public:
    // Of no object: not set, not alive.
    Liveness() = default;

    // A slot for a new object, alive until End.
    static Liveness Begin();
    // The object died: this and every copy read as dead from now on. Nothing when not set or ended.
    void End() const;

    bool IsSet() const { return slot_ != 0; }
    bool IsAlive() const { return slot_ != 0 && GenerationOf(slot_).load(std::memory_order_acquire) == generation_; }

    bool operator==(const Liveness&) const = default;

private:
    Liveness(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    static std::atomic<std::uint32_t>& GenerationOf(std::uint32_t slot) {
        Detail::LivenessSlot* page = Detail::livenessPages[slot >> Detail::LivenessPageBits].load(std::memory_order_acquire);
        return page[slot & (Detail::LivenessPageSize - 1)].generation;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

namespace Detail {

// While a hierarchy is cloned, every handle that takes a target is noted here, so the clone can
// re-point the handles that lead into the original at the copies (see Instantiate).
class CloneRecord {
public:
    using Repoint = void (*)(void* handle, const CloneRecord& record);
    virtual ~CloneRecord() = default;
    // The copy of original when it is part of the cloned hierarchy; null otherwise.
    virtual Object* CopyOf(const Object* original) const = 0;
    virtual void Note(void* handle, Repoint repoint) = 0;
    virtual void Forget(void* handle) = 0;
};
// The clone under way, if any.
inline CloneRecord* activeCloneRecord = nullptr;

// Marks an object whose member function made a routine frame; see Routine.h.
void NoteRoutineMaker(const Object& maker);
// Gives up the routine frames whose objects died (an object that made some just died).
void EndRoutineFramesOfDeadMakers();

// The Object part of a target: a plain conversion for engine types, a dynamic one for interfaces
// that engine objects implement.
template <typename T>
const Object* ObjectOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target;
    } else {
        static_assert(std::is_polymorphic_v<T>, "a Ref to an interface needs a polymorphic interface");
        return dynamic_cast<const Object*>(target);
    }
}

}  // namespace Detail

// Base of everything that can be destroyed: scene objects, components and assets.
//
// Liveness has one test, IsAlive: `object.IsAlive()`, or `Engine::IsAlive(x)` for a pointer or a
// Ref (false for null). A Ref also converts to bool with the same meaning: `if (target) ...`.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: same name, its own id and liveness.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Scene objects and components come and go by the thousand (a chart's elements): they live in
    // pooled memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    // Virtual so that a component can carry its scene object's name, and a scene object keep its own.
    virtual const std::string& GetName() const;
    virtual void SetName(std::string name);
    // The object as a component, if it is one: cheaper than a dynamic cast on hot paths.
    virtual const Component* AsComponent() const { return nullptr; }
    std::int64_t GetInstanceId() const { return instanceId_; }
    bool IsAlive() const { return alive_; }
    // Destroy (or DestroyImmediate) was asked for. A scene object or component stays until the frame
    // ends, or until its teardown has run; compare SceneObject::IsTearingDown.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // What handles to this object read; see Liveness.
    Liveness GetLiveness() const { return liveness_; }

    // The steps by which a batch of destructions asks memory, ahead of time, for what the next
    // ones read: a clear of ten thousand elements otherwise waits on each of their cold blocks in
    // turn. Storage: the blocks this object points at (its lists); Parts: what those lists hold;
    // then the same one level further down. Each step finds in the cache what the one before asked.
    enum class Lookahead { Storage, Parts, PartsStorage, PartsParts };
    // Only hints: reads this object's own fields, changes nothing.
    virtual void PrefetchForDestroy(Lookahead step) const { static_cast<void>(step); }

protected:
    // Called by the engine when the object is torn down; handles read as null from here on.
    void MarkDead();

    // Tears the object down at once. Plain objects (assets) only die here; scene objects and
    // components run their callbacks and leave their owner, which frees them.
    virtual void DestroyNow() { MarkDead(); }
    // For an object that refuses destruction: no longer requested.
    void CancelDestroy() { destroyRequested_ = false; }
    // Destroy was asked for; the object stays until the frame ends. Scene objects and components
    // tell their components at once (see Component::OnBeforeDestroy).
    virtual void OnDestroyRequested() {}

private:
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);
    friend void Detail::NoteRoutineMaker(const Object& maker);

    // Held apart, for the objects that keep a name here: a component carries its object's, and a
    // chart's many components need not each carry an empty one.
    std::unique_ptr<std::string> name_;
    std::int64_t instanceId_;
    Liveness liveness_;
    bool alive_ = true;
    bool destroyRequested_ = false;
    // A member function of this object made a routine frame; its death ends such frames.
    mutable bool madeRoutineFrames_ = false;
};

// A weak handle: reads as null once its target has been destroyed. T is an engine type or an
// interface that engine objects implement (`Ref<IPointerClickHandler>`):
//
//   Ref<Camera> camera = FindCamera();     // nothing keeps the camera alive
//   if (camera) camera->Render();          // false once the camera is destroyed
//
// A handle copied while a hierarchy is cloned, and leading into it, is re-pointed at the copy.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    Ref(const Ref& other) : target_(other.target_), liveness_(other.liveness_) { NoteForClone(); }
    Ref(Ref&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), liveness_(std::exchange(other.liveness_, Liveness())) {
        NoteForClone();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }
    Ref& operator=(const Ref& other) {
        target_ = other.target_;
        liveness_ = other.liveness_;
        NoteForClone();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        target_ = std::exchange(other.target_, nullptr);
        liveness_ = std::exchange(other.liveness_, Liveness());
        NoteForClone();
        return *this;
    }
    ~Ref() {
        if (Detail::activeCloneRecord != nullptr) Detail::activeCloneRecord->Forget(this);
    }

    void Reset(T* target = nullptr) {
        const Object* object = target != nullptr ? Detail::ObjectOf(target) : nullptr;
        target_ = object != nullptr ? target : nullptr;
        liveness_ = object != nullptr ? object->GetLiveness() : Liveness();
        NoteForClone();
    }

    T* Get() const { return liveness_.IsAlive() ? target_ : nullptr; }
    // The pointer the handle was made from, dead or not; for identity checks only.
    T* Raw() const { return target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void NoteForClone() {
        if (Detail::activeCloneRecord != nullptr && target_ != nullptr) Detail::activeCloneRecord->Note(this, &Repoint);
    }
    static void Repoint(void* handle, const Detail::CloneRecord& record) {
        auto& ref = *static_cast<Ref*>(handle);
        T* target = ref.Get();
        if (target == nullptr) return;
        if (Object* copy = record.CopyOf(Detail::ObjectOf(target)))
            ref.Reset(dynamic_cast<T*>(copy));
    }

    T* target_ = nullptr;
    Liveness liveness_;
};

// Hints memory to bring the bytes at block ahead of their first read; reads nothing, so the block
// may be gone already.
inline void PrefetchBytes(const void* block, std::size_t bytes) {
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(static_cast<const char*>(block) + offset);
}

// True when the object is set and alive.
inline bool IsAlive(const Object* object) { return object != nullptr && object->IsAlive(); }
template <typename T>
bool IsAlive(const Ref<T>& ref) {
    return ref.Get() != nullptr;
}

// Destroys the object at the end of the current frame; until then a scene object still counts as
// a child of its parent. Its components, and those below it, are told at once (OnBeforeDestroy).
// Nothing for null, a dead object or a second call.
void Destroy(Object* object);
template <typename T>
void Destroy(const Ref<T>& ref) {
    Destroy(const_cast<Object*>(Detail::ObjectOf(ref.Get())));
}

// Destroys the object now, for the few places that must remove a component or object at once.
// Asked from inside a callback or routine step of the object itself (or of something below it),
// it waits for the end of the frame instead, so no running code loses its object.
void DestroyImmediate(Object* object);
template <typename T>
void DestroyImmediate(const Ref<T>& ref) {
    DestroyImmediate(const_cast<Object*>(Detail::ObjectOf(ref.Get())));
}

}  // namespace Engine

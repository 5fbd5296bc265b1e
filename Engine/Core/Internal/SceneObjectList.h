#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class SceneObject;

// The ordered children of an object, or the roots of a scene, owned. Taking an object out leaves a
// hole, closed up at the next access by position, so that removing many costs O(1) each, amortised.
// Internal to the engine.
class SceneObjectList {
public:
    SceneObjectList() = default;
    SceneObjectList(const SceneObjectList&) = delete;
    SceneObjectList& operator=(const SceneObjectList&) = delete;

    std::size_t Count() const { return slots_.size() - holes_; }
    bool Empty() const { return Count() == 0; }
    // By position; the caller checks the index.
    SceneObject& At(std::size_t index) const;
    std::size_t IndexOf(const SceneObject& object) const;

    void Add(std::unique_ptr<SceneObject> object);
    // Room for this many without growing.
    void Reserve(std::size_t count) { slots_.reserve(count); }
    // Null when object is not in this list.
    std::unique_ptr<SceneObject> Remove(SceneObject& object);
    // To the position, clamped to the list.
    void Move(SceneObject& object, std::size_t index);
    // Frees every object, the last one first.
    void Clear();

    // In order, skipping holes. visit may not change this list.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& slot : slots_)
            if (slot) visit(*slot);
    }
    std::vector<SceneObject*> ToVector() const;
    // Hints memory to bring the first slots, ahead of a walk.
    void PrefetchSlots() const { __builtin_prefetch(slots_.data()); }

private:
    void Compact() const;

    mutable std::vector<std::unique_ptr<SceneObject>> slots_;
    mutable std::size_t holes_ = 0;
};

}  // namespace Engine

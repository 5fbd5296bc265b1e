#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class SceneObject;

// The ordered children of an object, or the roots of a scene, owned. Taking an object out leaves a
// hole, closed up at the next access by position, so that removing many costs O(1) each, amortised.
// The slots and counts live in one pooled block, made for the first object and freed with the list
// or a Clear: a leaf, as most objects are, pays a pointer. Internal to the engine.
class SceneObjectList {
public:
    SceneObjectList() = default;
    SceneObjectList(const SceneObjectList&) = delete;
    SceneObjectList& operator=(const SceneObjectList&) = delete;
    ~SceneObjectList() { Clear(); }

    std::size_t Count() const { return block_ != nullptr ? block_->used - block_->holes : 0; }
    bool Empty() const { return Count() == 0; }
    // By position; the caller checks the index.
    SceneObject& At(std::size_t index) const;
    std::size_t IndexOf(const SceneObject& object) const;

    void Add(std::unique_ptr<SceneObject> object);
    // Room for this many without growing.
    void Reserve(std::size_t count) {
        if (count > (block_ != nullptr ? block_->capacity : 0)) Grow(count);
    }
    // Null when object is not in this list.
    std::unique_ptr<SceneObject> Remove(SceneObject& object);
    // To the position, clamped to the list.
    void Move(SceneObject& object, std::size_t index);
    // Frees every object, the last one first.
    void Clear() {
        if (block_ != nullptr) ClearBlock();
    }

    // In order, skipping holes. visit may not add to this list; what it takes out reads as a hole.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        // The counts are read again each step: a visit may take objects out.
        for (std::uint32_t i = 0; block_ != nullptr && i < block_->used; ++i)
            if (SceneObject* object = Slots()[i]) visit(*object);
    }
    std::vector<SceneObject*> ToVector() const;
    // Hints memory to bring the block, ahead of a walk.
    void PrefetchSlots() const { __builtin_prefetch(block_); }

private:
    // The counts, followed by capacity slots; null slots are holes.
    struct alignas(16) Block {
        std::uint32_t used;
        std::uint32_t capacity;
        std::uint32_t holes;
    };

    SceneObject** Slots() const { return reinterpret_cast<SceneObject**>(block_ + 1); }
    static std::size_t BlockBytes(std::size_t capacity) { return sizeof(Block) + capacity * sizeof(SceneObject*); }
    void Grow(std::size_t capacity);
    void ClearBlock();
    void FreeBlock();
    void Compact() const;

    Block* block_ = nullptr;
};

}  // namespace Engine

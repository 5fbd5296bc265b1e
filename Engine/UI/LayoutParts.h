#pragma once

#include <cstddef>
#include <cstdint>

#include "Engine/UI/InlineList.h"

namespace Engine {

class Component;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class SceneObject;

// The layout components of one object, sorted out once: layouts ask for them object by object,
// frame after frame. Held by the object's RectTransform and sorted out again whenever the object's
// components differ from the last time. Enabled flags are read live.
class LayoutParts {
public:
    LayoutParts() = default;
    // A copy belongs to another object, a clone: it starts unsorted, knowing where the original's parts
    // stand among its components, and takes the clone's components at those places as long as the
    // clone's components are still the copies of the original's (rows and cards are cloned by the
    // thousand; a sorting casts every component four ways).
    LayoutParts(const LayoutParts& other);
    LayoutParts& operator=(const LayoutParts&) = delete;
    ~LayoutParts();

    template <typename T>
    struct Entry {
        const Component* component;
        T* part;
    };
    // Room for what a cell, a row or a label has (a graphic, a group and a layout element; a group
    // and a fitter) without a heap block.
    struct Parts {
        InlineList<Entry<ILayoutElement>, 3> elements;
        // Fitters (which set their own rectangle) first, then groups.
        InlineList<Entry<ILayoutController>, 2> controllers;
        InlineList<const LayoutElement*, 2> layoutElements;
        LayoutGroup* group = nullptr;
    };

    const Parts& Of(const SceneObject& object) const;

private:
    // Where the original's parts stand: four bits per place (elements, controllers, layout
    // elements, group), NoPlace for none.
    static constexpr std::uint32_t NoPlace = 0xF;
    static constexpr std::size_t Places = 8;
    void TakePlaces(const Parts& parts, const SceneObject& original);
    // From the places, when the object's components are the copies they were made as.
    bool TakeFromPlaces(const SceneObject& object) const;
    void Sort(const SceneObject& object) const;

    // Ended by hand: only a list that outgrew its room has a heap block to give back, and while no
    // object's did, an object ending (a clear ends thousands) reads none of its lists.
    union Storage {
        Storage() : parts() {}
        ~Storage() {}
        Parts parts;
    };
    // How many objects' lists outgrew their room and still hold their heap blocks.
    static std::size_t& Spilled();
    // Counts this object among them once one of its lists moved to the heap.
    void NoteSpill() const;

    mutable Storage storage_;
    // The object the parts were last sorted out for: a copy checks it before it reads the parts.
    mutable const SceneObject* object_ = nullptr;
    // The object's components version when they were sorted out; until then, in a copy taken from a
    // sorted original, the places of the original's parts.
    mutable std::uint32_t componentsVersion_ = 0;
    mutable bool sorted_ = false;
    mutable bool placed_ = false;
    mutable bool spilled_ = false;
    // The original's component count, when placed_.
    std::uint8_t componentCount_ = 0;
};

}  // namespace Engine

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
    // A copy belongs to another object: it starts unsorted.
    LayoutParts(const LayoutParts&) {}
    LayoutParts& operator=(const LayoutParts&) = delete;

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
    mutable Parts parts_;
    // The object's components version when they were sorted out.
    mutable std::uint32_t componentsVersion_ = 0;
    mutable bool sorted_ = false;
};

}  // namespace Engine

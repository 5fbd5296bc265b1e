#include "Engine/UI/LayoutParts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

LayoutParts::LayoutParts(const LayoutParts& other) {
    // The original is being copied, so alive; its parts are read only while they are current.
    if (other.sorted_ && other.object_ != nullptr && other.componentsVersion_ == other.object_->GetComponentsVersion())
        TakePlaces(other.storage_.parts, *other.object_);
}

void LayoutParts::TakePlaces(const Parts& parts, const SceneObject& original) {
    const std::size_t count = original.GetComponentCount();
    const auto elements = parts.Elements();
    const auto controllers = parts.Controllers();
    const auto layoutElements = parts.LayoutElements();
    if (count >= NoPlace || elements.size() > 3 || controllers.size() > 2 || layoutElements.size() > 2) return;
    const auto placeOf = [&original, count](const Component* component) {
        for (std::size_t i = 0; i < count; ++i)
            if (&original.GetComponentAt(i) == component) return static_cast<std::uint32_t>(i);
        return NoPlace;
    };
    std::uint32_t places = ~std::uint32_t{0};
    const auto put = [&places](std::size_t slot, std::uint32_t place) {
        places = (places & ~(NoPlace << (4 * slot))) | (place << (4 * slot));
    };
    for (std::size_t i = 0; i < elements.size(); ++i) put(i, placeOf(elements[i].component));
    for (std::size_t i = 0; i < controllers.size(); ++i) put(3 + i, placeOf(controllers[i].component));
    for (std::size_t i = 0; i < layoutElements.size(); ++i) put(5 + i, placeOf(layoutElements[i]));
    if (parts.Group() != nullptr) put(7, placeOf(parts.Group()));
    componentsVersion_ = places;
    componentCount_ = static_cast<std::uint8_t>(count);
    placed_ = true;
}

bool LayoutParts::TakeFromPlaces(const SceneObject& object) const {
    // A clone's components version counts its copied components; any change since raised it.
    const std::size_t count = object.GetComponentCount();
    if (count != componentCount_ || object.GetComponentsVersion() != count) return false;
    const std::uint32_t places = componentsVersion_;
    const auto at = [&object, places](std::size_t slot) -> Component* {
        const std::uint32_t place = (places >> (4 * slot)) & NoPlace;
        return place == NoPlace ? nullptr : &object.GetComponentAt(place);
    };
    // The components at the slots of one kind, each of which must be that kind's part.
    Parts& parts = storage_.parts;
    const auto take = [&at, &parts](Parts::Kind kind, std::size_t first, std::size_t slots, auto cast) {
        for (std::size_t slot = first; slot < first + slots; ++slot) {
            Component* component = at(slot);
            if (component == nullptr) return true;
            auto* part = cast(component);
            if (part == nullptr) return false;
            parts.Add(kind, Parts::End::Back, component, part);
        }
        return true;
    };
    parts.Clear();
    const bool taken = take(Parts::ElementSlots, 0, 3, Detail::CastComponent<ILayoutElement>) &&
                       take(Parts::ControllerSlots, 3, 2, Detail::CastComponent<ILayoutController>) &&
                       take(Parts::LayoutElementSlots, 5, 2, Detail::CastComponent<LayoutElement>);
    if (!taken) return false;
    if (Component* group = at(7)) {
        parts.group_ = Detail::CastComponent<LayoutGroup>(group);
        if (parts.group_ == nullptr) return false;
    }
    componentsVersion_ = object.GetComponentsVersion();
    return true;
}

void LayoutParts::Parts::Clear() {
    counts_ = {};
    group_ = nullptr;
    if (spill_) {
        spill_->components.clear();
        spill_->offsets.clear();
    }
}

template <typename T>
void LayoutParts::Parts::Add(Kind kind, End end, Component* component, T* part) {
    if (counts_[kind] == std::numeric_limits<std::uint16_t>::max()) throw std::length_error("too many layout parts on one object");
    std::size_t at = 0;
    for (int k = 0; k < kind; ++k) at += counts_[k];
    if (end == End::Back) at += counts_[kind];
    const auto offset = static_cast<std::int32_t>(reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(component));
    const std::size_t size = Size();
    if (!spill_ && size == Room)
        spill_ = std::make_unique<Spill>(Spill{{room_.begin(), room_.end()}, {offsets_.begin(), offsets_.end()}});
    if (spill_) {
        spill_->components.insert(spill_->components.begin() + static_cast<std::ptrdiff_t>(at), component);
        spill_->offsets.insert(spill_->offsets.begin() + static_cast<std::ptrdiff_t>(at), offset);
    } else {
        std::copy_backward(room_.begin() + at, room_.begin() + size, room_.begin() + size + 1);
        std::copy_backward(offsets_.begin() + at, offsets_.begin() + size, offsets_.begin() + size + 1);
        room_[at] = component;
        offsets_[at] = offset;
    }
    ++counts_[kind];
}

LayoutParts::~LayoutParts() {
    if (Spilled() == 0 || !spilled_) return;
    storage_.parts.~Parts();
    --Spilled();
}

std::size_t& LayoutParts::Spilled() {
    static std::size_t spilled = 0;
    return spilled;
}

void LayoutParts::NoteSpill() const {
    if (spilled_ || storage_.parts.spill_ == nullptr) return;
    spilled_ = true;
    ++Spilled();
}

const LayoutParts::Parts& LayoutParts::Of(const SceneObject& object) const {
    if (sorted_ && componentsVersion_ == object.GetComponentsVersion()) return storage_.parts;
    const bool placed = std::exchange(placed_, false);
    if (!placed || !TakeFromPlaces(object)) Sort(object);
    // The places hold more parts than the room: a clone's may have outgrown it as well.
    NoteSpill();
    sorted_ = true;
    object_ = &object;
    return storage_.parts;
}

void LayoutParts::Sort(const SceneObject& object) const {
    // Cleared, not replaced: a new label sorts its parts out more than once as it is put together.
    Parts& parts = storage_.parts;
    parts.Clear();
    componentsVersion_ = object.GetComponentsVersion();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        // Sorted out again for every new label or cell: the casts are learnt per type.
        if (auto* element = Detail::CastComponent<ILayoutElement>(&component)) parts.Add(Parts::ElementSlots, Parts::End::Back, &component, element);
        if (auto* controller = Detail::CastComponent<ILayoutController>(&component))
            parts.Add(Parts::ControllerSlots, controller->ControlsItself() ? Parts::End::Front : Parts::End::Back, &component, controller);
        if (auto* layoutElement = Detail::CastComponent<LayoutElement>(&component))
            parts.Add(Parts::LayoutElementSlots, Parts::End::Back, &component, layoutElement);
        if (auto* group = Detail::CastComponent<LayoutGroup>(&component); group != nullptr && parts.group_ == nullptr)
            parts.group_ = group;
    }
}

}  // namespace Engine

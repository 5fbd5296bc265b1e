#include "Engine/UI/LayoutParts.h"

#include <optional>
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
    if (count >= NoPlace || parts.elements.size() > 3 || parts.controllers.size() > 2 || parts.layoutElements.size() > 2) return;
    const auto placeOf = [&original, count](const Component* component) {
        for (std::size_t i = 0; i < count; ++i)
            if (&original.GetComponentAt(i) == component) return static_cast<std::uint32_t>(i);
        return NoPlace;
    };
    std::uint32_t places = ~std::uint32_t{0};
    const auto put = [&places](std::size_t slot, std::uint32_t place) {
        places = (places & ~(NoPlace << (4 * slot))) | (place << (4 * slot));
    };
    for (std::size_t i = 0; i < parts.elements.size(); ++i) put(i, placeOf(parts.elements[i].component));
    for (std::size_t i = 0; i < parts.controllers.size(); ++i) put(3 + i, placeOf(parts.controllers[i].component));
    for (std::size_t i = 0; i < parts.layoutElements.size(); ++i) put(5 + i, placeOf(parts.layoutElements[i]));
    if (parts.group != nullptr) put(7, placeOf(parts.group));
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
    const auto take = [&at](auto& list, std::size_t first, std::size_t slots, auto cast) {
        for (std::size_t slot = first; slot < first + slots; ++slot) {
            Component* component = at(slot);
            if (component == nullptr) return true;
            const auto part = cast(component);
            if (!part) return false;
            list.push_back(*part);
        }
        return true;
    };
    storage_.parts.elements.clear();
    storage_.parts.controllers.clear();
    storage_.parts.layoutElements.clear();
    storage_.parts.group = nullptr;
    const bool taken =
        take(storage_.parts.elements, 0, 3, [](Component* c) -> std::optional<Entry<ILayoutElement>> {
            if (auto* element = Detail::CastComponent<ILayoutElement>(c)) return Entry<ILayoutElement>{c, element};
            return std::nullopt;
        }) &&
        take(storage_.parts.controllers, 3, 2, [](Component* c) -> std::optional<Entry<ILayoutController>> {
            if (auto* controller = Detail::CastComponent<ILayoutController>(c)) return Entry<ILayoutController>{c, controller};
            return std::nullopt;
        }) &&
        take(storage_.parts.layoutElements, 5, 2, [](Component* c) -> std::optional<const LayoutElement*> {
            if (auto* element = Detail::CastComponent<LayoutElement>(c)) return element;
            return std::nullopt;
        });
    if (!taken) return false;
    if (Component* group = at(7)) {
        storage_.parts.group = Detail::CastComponent<LayoutGroup>(group);
        if (storage_.parts.group == nullptr) return false;
    }
    componentsVersion_ = object.GetComponentsVersion();
    return true;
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
    const Parts& parts = storage_.parts;
    if (spilled_ || !(parts.elements.OnHeap() || parts.controllers.OnHeap() || parts.layoutElements.OnHeap())) return;
    spilled_ = true;
    ++Spilled();
}

const LayoutParts::Parts& LayoutParts::Of(const SceneObject& object) const {
    if (sorted_ && componentsVersion_ == object.GetComponentsVersion()) return storage_.parts;
    const bool placed = std::exchange(placed_, false);
    if (!placed || !TakeFromPlaces(object)) Sort(object);
    sorted_ = true;
    object_ = &object;
    return storage_.parts;
}

void LayoutParts::Sort(const SceneObject& object) const {
    // Cleared, not replaced: a new label sorts its parts out more than once as it is put together.
    storage_.parts.elements.clear();
    storage_.parts.controllers.clear();
    storage_.parts.layoutElements.clear();
    storage_.parts.group = nullptr;
    componentsVersion_ = object.GetComponentsVersion();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        // Sorted out again for every new label or cell: the casts are learnt per type.
        if (auto* element = Detail::CastComponent<ILayoutElement>(&component)) storage_.parts.elements.push_back({&component, element});
        if (auto* controller = Detail::CastComponent<ILayoutController>(&component)) {
            if (controller->ControlsItself())
                storage_.parts.controllers.push_front({&component, controller});
            else
                storage_.parts.controllers.push_back({&component, controller});
        }
        if (auto* layoutElement = Detail::CastComponent<LayoutElement>(&component))
            storage_.parts.layoutElements.push_back(layoutElement);
        if (auto* group = Detail::CastComponent<LayoutGroup>(&component); group != nullptr && storage_.parts.group == nullptr)
            storage_.parts.group = group;
    }
    NoteSpill();
}

}  // namespace Engine

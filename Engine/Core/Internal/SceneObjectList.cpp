#include "Engine/Core/Internal/SceneObjectList.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"

namespace Engine {

SceneObject& SceneObjectList::At(std::size_t index) const {
    Compact();
    return *slots_[index];
}

std::size_t SceneObjectList::IndexOf(const SceneObject& object) const {
    Compact();
    return object.slot_;
}

void SceneObjectList::Add(std::unique_ptr<SceneObject> object) {
    object->slot_ = slots_.size();
    slots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> SceneObjectList::Remove(SceneObject& object) {
    if (object.slot_ >= slots_.size() || slots_[object.slot_].get() != &object) return nullptr;
    std::unique_ptr<SceneObject> removed = std::move(slots_[object.slot_]);
    if (object.slot_ + 1 == slots_.size()) {
        slots_.pop_back();
    } else {
        ++holes_;
    }
    // Holes at the end need no closing up.
    while (!slots_.empty() && !slots_.back()) {
        slots_.pop_back();
        --holes_;
    }
    return removed;
}

void SceneObjectList::Move(SceneObject& object, std::size_t index) {
    Compact();
    const std::size_t from = object.slot_;
    const std::size_t to = std::min(index, slots_.size() - 1);
    if (from < to)
        std::rotate(slots_.begin() + from, slots_.begin() + from + 1, slots_.begin() + to + 1);
    else if (to < from)
        std::rotate(slots_.begin() + to, slots_.begin() + from, slots_.begin() + from + 1);
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i) slots_[i]->slot_ = i;
}

void SceneObjectList::Clear() {
    while (!slots_.empty()) slots_.pop_back();
    holes_ = 0;
}

std::vector<SceneObject*> SceneObjectList::ToVector() const {
    std::vector<SceneObject*> objects;
    objects.reserve(Count());
    ForEach([&objects](SceneObject& object) { objects.push_back(&object); });
    return objects;
}

void SceneObjectList::Compact() const {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        slots_[i]->slot_ = kept;
        if (i != kept) slots_[kept] = std::move(slots_[i]);
        ++kept;
    }
    slots_.resize(kept);
    holes_ = 0;
}

}  // namespace Engine

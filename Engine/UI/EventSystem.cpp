/*
 * Holds the selected object and turns a pointer position into an ordered list of hits. RaycastAll
 * lets the enabled ray casters append to one shared list and then sorts it, so its first entry is
 * the front hit. SetSelectedObject stores the new selection before sending the select event, so a
 * handler already sees it as current.
 */
#include "Engine/UI/EventSystem.h"

#include <utility>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/SortingLayer.h"

namespace Engine {

EventSystem* EventSystem::Current() {
    const auto systems = EnabledComponents<EventSystem>::All();
    return systems.empty() ? nullptr : systems.front();
}

SceneObject* EventSystem::CurrentSelectedObject() const { return selected_->Get(); }

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (*selected_ == object) return;
    // Checked before anything changes, so a select handler can neither select another object nor
    // clear the selection.
    if (*selecting_) {
        Log::Warning("A selection was refused: another one is under way.", this);
        return;
    }
    *selected_ = object;
    if (object == nullptr) return;
    *selecting_ = true;
    BaseEventData data(this);
    ExecuteEvents::Execute<ISelectHandler>(object, data);
    *selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const {
    // Emptied first because each hit's index is its place in this list, counted across all
    // casters; that index settles ties in the sort.
    results.clear();
    for (GraphicRaycaster* raycaster : EnabledComponents<GraphicRaycaster>::All()) raycaster->Raycast(pointer, results);
    SortRaycastResults(results);
}

bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    const int layerA = SortingLayer::Value(a.sortingLayer);
    const int layerB = SortingLayer::Value(b.sortingLayer);
    if (layerA != layerB) return layerA > layerB;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Distances that nearly match fall through to depth, so graphics on one plane are ordered by
    // drawing, not by rounding.
    if (!Mathf::Approximately(a.distance, b.distance)) return a.distance < b.distance;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
}

void EventSystem::SortRaycastResults(std::vector<RaycastResult>& results) {
    // Insertion: "approximately equal" distances do not make a strict weak order, which the standard
    // sorts require; this stays within the list whatever the comparison says. Hit lists are short.
    for (std::size_t i = 1; i < results.size(); ++i) {
        RaycastResult item = std::move(results[i]);
        std::size_t j = i;
        // Moves only past entries it strictly precedes, so equals keep their order. Sorting orders
        // 1, 3, 2 become 3, 1, 2 and then 3, 2, 1.
        for (; j > 0 && RaycastComparer(item, results[j - 1]); --j) results[j] = std::move(results[j - 1]);
        results[j] = std::move(item);
    }
}

}  // namespace Engine

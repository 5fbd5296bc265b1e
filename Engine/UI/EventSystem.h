#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"

namespace Engine {

class SceneObject;
struct PointerEventData;
struct RaycastResult;

// The scene's UI event system: the selected object, the drag threshold, and ray casts at a pointer
// through every enabled ray caster. The input modules on its object (HandUiInputModule) turn
// pointers into events; code may emit events itself (ExecuteEvents).
class EventSystem final : public Component {
public:
    static constexpr bool AllowMultiple = false;
    using EnabledLists = ComponentList<EventSystem>;

    // How far, in pixels, a pressed pointer moves before a drag begins.
    int pixelDragThreshold = 10;

    // The first enabled event system on an active object; null when there is none.
    static EventSystem* Current();

    // Null when nothing is selected or the selected object is gone.
    SceneObject* CurrentSelectedObject() const;
    // Selects the object (null: nothing) and sends it the select event. Selecting the selected object
    // again does nothing; a select handler that selects another object is refused with a warning.
    void SetSelectedObject(SceneObject* object);

    // Every hit of every enabled ray caster at the pointer, in the order SortRaycastResults gives.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const;
    // The higher sorting layer (by the layer's value) first, then the higher sorting order; then,
    // unless the distances are approximately equal (Mathf::Approximately), the nearer; then the higher
    // depth, then the lower index. Stable, and safe for a comparison that is not transitive.
    static void SortRaycastResults(std::vector<RaycastResult>& results);
    // Whether a comes before b in that order.
    static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

private:
    Transient<Ref<SceneObject>> selected_;
    Transient<bool> selecting_;
};

}  // namespace Engine

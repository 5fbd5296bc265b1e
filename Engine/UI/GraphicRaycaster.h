#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

class Camera;
struct PointerEventData;
struct RaycastResult;

// Finds the graphics of its canvas under a pointer, seen from the canvas's event camera. A graphic
// is hit when it is a ray-cast target drawn by this canvas itself (not by a nested one), its
// rectangle (narrowed by its raycastPadding) contains the pointer's screen point, its own
// IsRaycastLocationValid accepts the point, it lies in front of the camera, and, while
// ignoreReversedGraphics is on, it shows the camera its front (its forward points away from the
// camera).
class GraphicRaycaster final : public Component {
public:
    static constexpr bool AllowMultiple = false;
    using RequiredComponents = ComponentList<Canvas>;
    using EnabledLists = ComponentList<GraphicRaycaster>;

    bool ignoreReversedGraphics = true;

    Canvas* GetCanvas() const;
    // The canvas's worldCamera, else the main camera; null when there is neither.
    Camera* EventCamera() const;

    // Appends the hits to results, each with index = its place in results; unsorted (see
    // EventSystem::SortRaycastResults).
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) const;
};

}  // namespace Engine

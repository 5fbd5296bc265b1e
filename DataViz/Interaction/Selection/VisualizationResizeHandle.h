#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Visualization {

// The marker on a grab bar of the stage or on the drill-down panel's handle: who owns it and which
// edge it holds. Selection ignores everything under a marker, and while a stage bar is in use
// (IsAnyBarDragging) mouse clicks select nothing. It lives below selection and the stage alike, so
// both can see it without seeing each other.
class VisualizationResizeHandle : public Engine::Component {
public:
    static constexpr bool AllowMultiple = false;
    static constexpr int LeftEdge = 0;
    static constexpr int RightEdge = 1;
    static constexpr int DrilldownEdge = 2;

    // The resizer that built or adopted the bar; none for the drill-down panel's handle.
    Engine::Ref<Engine::Component> Owner;
    // 0 left bar, 1 right bar, 2 the drill-down handle.
    int EdgeIndex = LeftEdge;

    // The marker on the object or its nearest marked ancestor, inactive ones included; none for none.
    static VisualizationResizeHandle* FindOn(const Engine::SceneObject* object);
    // A stage bar is mouse-dragged or held by a hand; written by the stage's resize bars only.
    static bool IsAnyBarDragging();
    static void SetAnyBarDragging(bool dragging);
};

}  // namespace DataViz::Visualization

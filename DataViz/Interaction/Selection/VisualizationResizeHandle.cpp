#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/ProcessStatic.h"

namespace DataViz::Visualization {

namespace {

struct DragFlag {
    bool dragging = false;
};

DragFlag& Flag() {
    static Engine::ProcessStatic<DragFlag> flag;
    return *flag;
}

}  // namespace

VisualizationResizeHandle* VisualizationResizeHandle::FindOn(const Engine::SceneObject* object) {
    return Engine::IsAlive(object) ? object->GetComponentInParent<VisualizationResizeHandle>(true) : nullptr;
}

bool VisualizationResizeHandle::IsAnyBarDragging() { return Flag().dragging; }

void VisualizationResizeHandle::SetAnyBarDragging(bool dragging) { Flag().dragging = dragging; }

}  // namespace DataViz::Visualization

/*
 * Climbs the scene tree to find the canvas that stands for this one as root or in sorting, and
 * flags stored graphics as out of date when a canvas goes on or off.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/GraphicRegistry.h"
#include "Engine/UI/LayoutRebuilder.h"

namespace Engine {

Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* object = GetSceneObject().GetParent(); object != nullptr; object = object->GetParent()) {
        // The climb goes on past each match, so the last one kept is the topmost; disabled
        // canvases are passed over.
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled())
            root = canvas;
    }
    return const_cast<Canvas&>(*root);
}

const Canvas* Canvas::SortingSource() const {
    if (overrideSorting) return this;
    for (const SceneObject* object = GetSceneObject().GetParent(); object != nullptr; object = object->GetParent()) {
        // The nearest enabled canvas answers in turn: with C under B under A and only B
        // overriding, C sorts by B.
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled())
            return canvas->SortingSource();
    }
    return this;
}

int Canvas::EffectiveSortingOrder() const { return SortingSource()->sortingOrder; }
int Canvas::EffectiveSortingLayerID() const { return SortingSource()->sortingLayerID; }

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::UpdatePendingLayouts(); }

void Canvas::OnEnable() { GraphicsChanged(); }

void Canvas::OnDisable() { GraphicsChanged(); }

// On or off, it takes its graphics from the canvas above it or gives them back.
void Canvas::GraphicsChanged() {
    *graphicsCurrent_ = false;
    // Without a parent there is no canvas above whose graphics could change.
    if (const SceneObject* parent = GetSceneObject().GetParent()) GraphicRegistry::MarkChanged(*parent);
}

}  // namespace Engine

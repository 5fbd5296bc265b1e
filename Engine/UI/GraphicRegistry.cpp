/*
 * Gives each canvas the list of graphics it draws, in drawing order, and walks the hierarchy again
 * only when that list is stale. GraphicsFor collects and stores the list on the first call after a
 * change, then copies it from the canvas. MarkChanged and MarkMoved clear the canvas's flag, which
 * Graphic triggers when it is enabled, disabled or moved.
 */
#include "Engine/UI/GraphicRegistry.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

bool IsDrawn(const Graphic& graphic) {
    return graphic.IsEnabled() && graphic.DrawsOnCanvas() && graphic.GetSceneObject().IsActiveInHierarchy();
}

}  // namespace

void GraphicRegistry::Collect(const SceneObject& object, const Canvas& canvas, std::vector<Graphic*>& graphics) {
    if (!object.IsActiveInHierarchy()) return;
    // An enabled nested canvas draws its own subtree, so the walk stops there; a disabled one does
    // not cut it off.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && nested != &canvas && nested->IsEnabled())
        return;
    // Component by component rather than GetComponents: no list of its own for every object, every frame.
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i)); graphic != nullptr && IsDrawn(*graphic)) {
            // The canvas is noted on the graphic so that MarkMoved can still reach it after the
            // graphic has left.
            graphics.push_back(graphic);
            *graphic->collectedBy_ = &canvas;
        }
    }
    // Children follow their parent's own graphics, so they are drawn over it, and later siblings
    // over earlier ones.
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Collect(object.GetChild(i), canvas, graphics);
}

std::vector<Graphic*> GraphicRegistry::GraphicsFor(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    GraphicsFor(canvas, graphics);
    return graphics;
}

void GraphicRegistry::GraphicsFor(const Canvas& canvas, std::vector<Graphic*>& graphics) {
    graphics.clear();
    if (!canvas.IsEnabled()) return;
    if (!*canvas.graphicsCurrent_) {
        Collect(canvas.GetSceneObject(), canvas, graphics);
        canvas.graphics_->assign(graphics.begin(), graphics.end());
        *canvas.graphicsCurrent_ = true;
        return;
    }
    // The stored handles may outlive their graphics; those already destroyed are left out.
    for (const Ref<Graphic>& graphic : *canvas.graphics_)
        if (Graphic* alive = graphic.Get()) graphics.push_back(alive);
}

void GraphicRegistry::MarkMoved(const Graphic& graphic) {
    if (const Canvas* before = graphic.collectedBy_->Get()) *before->graphicsCurrent_ = false;
    MarkChanged(graphic.GetSceneObject());
}

void GraphicRegistry::MarkChanged(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent()) {
        // Stops at the nearest enabled canvas, as Collect does not take this object's graphics
        // into canvases further up.
        if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            *canvas->graphicsCurrent_ = false;
            return;
        }
    }
}

}  // namespace Engine

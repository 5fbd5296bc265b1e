#include "Engine/UI/GraphicRegistry.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

bool IsDrawn(const Graphic& graphic) {
    return graphic.IsEnabled() && graphic.DrawsOnCanvas() && graphic.GetSceneObject().IsActiveInHierarchy();
}

void Collect(const SceneObject& object, const Canvas& canvas, std::vector<Graphic*>& graphics) {
    if (!object.IsActiveInHierarchy()) return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && nested != &canvas && nested->IsEnabled())
        return;
    // Component by component rather than GetComponents: no list of its own for every object, every frame.
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i)); graphic != nullptr && IsDrawn(*graphic))
            graphics.push_back(graphic);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Collect(object.GetChild(i), canvas, graphics);
}

}  // namespace

std::vector<Graphic*> GraphicRegistry::GraphicsFor(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    GraphicsFor(canvas, graphics);
    return graphics;
}

void GraphicRegistry::GraphicsFor(const Canvas& canvas, std::vector<Graphic*>& graphics) {
    graphics.clear();
    if (canvas.IsEnabled()) Collect(canvas.GetSceneObject(), canvas, graphics);
}

}  // namespace Engine

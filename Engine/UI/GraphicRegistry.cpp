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
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (IsDrawn(*graphic)) graphics.push_back(graphic);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Collect(object.GetChild(i), canvas, graphics);
}

}  // namespace

std::vector<Graphic*> GraphicRegistry::GraphicsFor(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    if (canvas.IsEnabled()) Collect(canvas.GetSceneObject(), canvas, graphics);
    return graphics;
}

}  // namespace Engine

#include "Engine/UI/Graphic.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRegistry.h"

namespace Engine {

Canvas* Graphic::GetCanvas() const {
    for (const SceneObject* object = &GetSceneObject(); object != nullptr; object = object->GetParent()) {
        // A disabled canvas is passed over, so the graphic belongs to the next enabled one above.
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) return canvas;
    }
    return nullptr;
}

int Graphic::Depth() const {
    const Canvas* canvas = DrawsOnCanvas() ? GetCanvas() : nullptr;
    if (canvas == nullptr) return -1;
    // The position in this list is the depth: the third graphic collected has depth 2.
    const std::vector<Graphic*> graphics = GraphicRegistry::GraphicsFor(*canvas);
    const auto it = std::find(graphics.begin(), graphics.end(), this);
    return it != graphics.end() ? static_cast<int>(it - graphics.begin()) : -1;
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const { return true; }

// A graphic no canvas draws (a 3D label) is in no canvas's list: its coming and going changes none.
void Graphic::OnEnable() {
    if (DrawsOnCanvas()) GraphicRegistry::MarkChanged(GetSceneObject());
}

void Graphic::OnDisable() {
    if (DrawsOnCanvas()) GraphicRegistry::MarkChanged(GetSceneObject());
}

// MarkChanged alone walks up from the new place and could miss the former canvas.
void Graphic::OnTransformParentChanged() { GraphicRegistry::MarkMoved(*this); }

}  // namespace Engine

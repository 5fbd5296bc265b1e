#include "Engine/UI/GraphicRegistry.h"

#include <array>
#include <cstdint>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

bool IsDrawn(const Graphic& graphic) {
    return graphic.IsEnabled() && graphic.DrawsOnCanvas() && graphic.GetSceneObject().IsActiveInHierarchy();
}

// The objects of the enabled canvases, while they are few: finding the one above an object is then a
// walk up that compares parents, not a search of every parent's components. Taken again whenever a
// canvas joins or leaves the enabled ones.
class CanvasObjects {
public:
    static constexpr std::size_t Most = 8;

    // Whether they are few enough to be kept.
    bool Update() {
        const std::uint64_t changes = EnabledComponents<Canvas>::Changes();
        if (known_ && changes == changes_) return count_ <= Most;
        known_ = true;
        changes_ = changes;
        count_ = 0;
        if (EnabledComponents<Canvas>::Count() > Most) {
            count_ = Most + 1;
            return false;
        }
        for (Canvas* canvas : EnabledComponents<Canvas>::All()) {
            objects_[count_] = &canvas->GetSceneObject();
            canvases_[count_++] = canvas;
        }
        return true;
    }

    // The enabled canvas on this object, or none.
    const Canvas* On(const SceneObject* object) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (objects_[i] == object) return canvases_[i];
        return nullptr;
    }

private:
    std::array<const SceneObject*, Most> objects_{};
    std::array<const Canvas*, Most> canvases_{};
    std::size_t count_ = 0;
    std::uint64_t changes_ = 0;
    bool known_ = false;
};

CanvasObjects& KnownCanvases() {
    static CanvasObjects known;
    return known;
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

// A canvas that is enabled but not among the enabled ones (on an inactive object, or going) draws
// nothing until it is enabled again, which collects its list anew: marking the enabled one above it
// instead is one more collection at most.
void GraphicRegistry::MarkChanged(const SceneObject& object) {
    if (CanvasObjects& known = KnownCanvases(); known.Update()) {
        for (const SceneObject* at = &object; at != nullptr; at = at->GetParent()) {
            if (const Canvas* canvas = known.On(at)) {
                *canvas->graphicsCurrent_ = false;
                return;
            }
        }
        return;
    }
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            *canvas->graphicsCurrent_ = false;
            return;
        }
    }
}

}  // namespace Engine

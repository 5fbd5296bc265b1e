#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

class Camera;
class Canvas;

// Something a canvas draws in its rectangle: an image or a text label. Pointer rays hit graphics
// that are ray-cast targets, within the rectangle narrowed by raycastPadding and accepted by their
// own IsRaycastLocationValid.
class Graphic : public Component {
public:
    using RequiredComponents = ComponentList<RectTransform>;

    Color color = Color::White;
    bool raycastTarget = true;
    // Left, bottom, right, top, in the rectangle's units: positive values move the edges inward.
    Vector4 raycastPadding = Vector4::Zero;

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }
    // The nearest enabled canvas among this object and its parents: the one that draws it.
    Canvas* GetCanvas() const;
    // The draw index in its canvas (what is drawn later covers what is drawn earlier); -1 when it is
    // not drawn (inactive, disabled, or no canvas). Walks the canvas: for many graphics at once, use
    // GraphicRegistry::GraphicsFor, whose index is the depth.
    int Depth() const;
    // A graphic's own test of a point on it, after the rectangle test; every point by default.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;
    // Whether a canvas draws it; a 3D text label is drawn on its own, not by a canvas.
    virtual bool DrawsOnCanvas() const { return true; }

protected:
    // Its canvas collects its graphics again. A subclass that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;
    // The canvas it leaves and the one it joins collect their graphics again.
    void OnTransformParentChanged() override;

private:
    friend class GraphicRegistry;

    // The canvas whose list took it last.
    Transient<Ref<const Canvas>> collectedBy_;
};

}  // namespace Engine

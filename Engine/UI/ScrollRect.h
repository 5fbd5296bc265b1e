#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// Shows a part of a larger content through a viewport, and moves the content when the wheel turns
// over it.
//
// The normalised position on each axis runs from 0 (the content's left or bottom edge at the
// viewport's) to 1 (its right or top edge at the viewport's). Content no larger than the viewport on
// an axis has nothing to scroll there: it rests at the left, or the top, with position 0 across and
// 1 down.
//
// The wheel (scrollDelta, one unit per notch) moves the content by scrollSensitivity viewport units
// per unit: up and right show more of the top and of the right. With only one axis enabled, the
// wheel's larger axis drives it. Clamped movement keeps the content covering the viewport (positions
// within [0, 1]); unrestricted movement lets it go anywhere.
class ScrollRect : public Component, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    using RequiredComponents = ComponentList<RectTransform>;

    Ref<RectTransform> content;
    // Unset: the scroll rect's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // Kept for the host's drag scrolling; the wheel moves at once.
    bool inertia = true;
    float scrollSensitivity = 1;

    // Nothing without content; the rest position on an axis without room to scroll.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    RectTransform& ViewRect() const;

    void OnScroll(PointerEventData& data) override;

private:
    // The content's extent along one axis, in the viewport's units.
    struct Span {
        float viewMin = 0;
        float viewSize = 0;
        float contentMin = 0;
        float contentSize = 0;
        float Hidden() const { return contentSize - viewSize; }
    };
    Span SpanOf(int axis) const;
    float PositionOf(int axis) const;
    // Moves the content so that the axis reads position (clamped when the movement is).
    void SetPosition(int axis, float position);
    // Moves the content by a vector in the viewport's units.
    void MoveContent(Vector2 delta);
};

}  // namespace Engine

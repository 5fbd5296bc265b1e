/*
 * Measures the content in the viewport's local units, turns that extent into a normalised position
 * per axis, and moves the content to reach a requested one. SetPosition and OnScroll both move it
 * through MoveContent, which converts the step into the space of the content's parent. The helpers
 * that measure and move use content unchecked, so the callers test it first.
 */
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

namespace {

constexpr int X = 0;
constexpr int Y = 1;

float Along(Vector3 v, int axis) { return axis == X ? v.x : v.y; }

// Where an axis rests when there is nothing to scroll: the left, and the top.
float RestPosition(int axis) { return axis == X ? 0.0f : 1.0f; }

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
    if (viewport) return *viewport;
    return static_cast<RectTransform&>(GetTransform());
}

ScrollRect::Span ScrollRect::SpanOf(int axis) const {
    const RectTransform& view = ViewRect();
    const Rect viewRect = view.GetRect();
    Span span;
    span.viewMin = axis == X ? viewRect.x : viewRect.y;
    span.viewSize = axis == X ? viewRect.width : viewRect.height;
    // Taking the extremes of all four corners gives the right extent for rotated or scaled content
    // too.
    float low = INFINITY;
    float high = -INFINITY;
    for (const Vector3& corner : content->GetWorldCorners()) {
        const float at = Along(view.InverseTransformPoint(corner), axis);
        low = std::min(low, at);
        high = std::max(high, at);
    }
    span.contentMin = low;
    span.contentSize = high - low;
    return span;
}

float ScrollRect::PositionOf(int axis) const {
    const Span span = SpanOf(axis);
    const float hidden = span.Hidden();
    if (!(hidden > 0) || Mathf::Approximately(hidden, 0)) return RestPosition(axis);
    // With the viewport starting at -50, the content at -150 and 200 units hidden, the position is
    // 100 / 200 = 0.5.
    return (span.viewMin - span.contentMin) / hidden;
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    if (!content) return {RestPosition(X), RestPosition(Y)};
    return {PositionOf(X), PositionOf(Y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetPosition(X, position.x);
    SetPosition(Y, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetPosition(X, position); }

void ScrollRect::SetVerticalNormalizedPosition(float position) { SetPosition(Y, position); }

void ScrollRect::SetPosition(int axis, float position) {
    if (!content || !std::isfinite(position)) return;
    const Span span = SpanOf(axis);
    const float hidden = span.Hidden();
    // Hidden is negative for smaller content, so position 1 lifts it: 60 units in a viewport of
    // 100 start 40 above its bottom, leaving the tops level.
    if (!(hidden > 0)) position = RestPosition(axis);
    else if (movementType == MovementType::Clamped) position = Mathf::Clamp01(position);
    // PositionOf solved for the content's start. Going to position 1 from the example there moves
    // it by -50 - 200 + 150 = -100.
    const float move = span.viewMin - position * hidden - span.contentMin;
    MoveContent(axis == X ? Vector2(move, 0) : Vector2(0, move));
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (delta == Vector2::Zero) return;
    // Converted as a vector, so scale and rotation apply but the transforms' positions do not.
    const Vector3 world = ViewRect().TransformVector({delta.x, delta.y, 0});
    const Transform* parent = content->GetParent();
    const Vector3 local = parent != nullptr ? parent->InverseTransformVector(world) : world;
    content->SetAnchoredPosition(content->GetAnchoredPosition() + Vector2(local.x, local.y));
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content || !data.scrollDelta.IsFinite()) return;
    Vector2 wheel = data.scrollDelta;
    if (vertical && !horizontal) wheel = {0, std::fabs(wheel.x) > std::fabs(wheel.y) ? wheel.x : wheel.y};
    if (horizontal && !vertical) wheel = {std::fabs(wheel.y) > std::fabs(wheel.x) ? wheel.y : wheel.x, 0};
    if (!horizontal && !vertical) return;
    // Negated because the content moves against the wheel: wheel up lowers it, which reveals more
    // of its top.
    MoveContent({-wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity});
    if (movementType != MovementType::Clamped) return;
    // Writing back the axis's own reading does the clamping: 1.2 is pulled back to 1, while a
    // reading within range stays put. A disabled axis is not touched.
    if (horizontal) SetPosition(X, PositionOf(X));
    if (vertical) SetPosition(Y, PositionOf(Y));
}

}  // namespace Engine

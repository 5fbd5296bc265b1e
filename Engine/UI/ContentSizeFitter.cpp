/*
 * Sets its own object's width or height to the minimum or preferred layout size, one axis per Fit
 * call, and asks for a new layout when it is enabled or disabled.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()); }

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it already has.
    if (mode == FitMode::Unconstrained) return;
    auto& rect = static_cast<RectTransform&>(GetTransform());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine

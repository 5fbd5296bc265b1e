#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Engine/Math/Mathf.h"

namespace Engine {

LayoutUtility::Sizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutUtility::Sizes sizes;
    if (control) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = OwnSize(child, axis);
    }
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const RectOffset pad = SafePadding();
    const float combinedPadding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    const float gap = Safe(spacing, "the spacing");
    // True for the height of a row and the width of a column, where children share the space
    // rather than follow one another.
    const bool across = vertical_ != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (const RectTransform* child : children) {
        const LayoutUtility::Sizes sizes = SizesOf(*child, axis);
        if (across) {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + gap;
            totalPreferred += sizes.preferred + gap;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop added a gap after every child, including the last; an empty group has none to take
    // back.
    if (!across && !children.empty()) {
        totalMin -= gap;
        totalPreferred -= gap;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectOffset pad = SafePadding();
    const Vector2 ownSize = GetRectTransform().GetSize();
    const float size = axis == 0 ? ownSize.x : ownSize.y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const std::vector<RectTransform*> children = LayoutChildren();

    if (across) {
        const float inner = size - (axis == 0 ? pad.Horizontal() : pad.Vertical());
        for (RectTransform* child : children) {
            const LayoutUtility::Sizes sizes = SizesOf(*child, axis);
            const float required = std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                SetChildAlongAxis(*child, axis, start + (required - OwnSize(*child, axis)) * alignment);
            }
        }
        return;
    }

    const float gap = Safe(spacing, "the spacing");
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float pos = axis == 0 ? pad.left : pad.top;
    float flexibleShare = 0;
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0)
            pos = StartOffset(axis, totalPreferred - (axis == 0 ? pad.Horizontal() : pad.Vertical()));
        else if (totalFlexible > 0)
            flexibleShare = surplus / totalFlexible;
    }
    const float towardPreferred =
        totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (RectTransform* child : children) {
        const LayoutUtility::Sizes sizes = SizesOf(*child, axis);
        const float childSize = Mathf::LerpUnclamped(sizes.min, sizes.preferred, towardPreferred) + sizes.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            SetChildAlongAxis(*child, axis, pos + (childSize - OwnSize(*child, axis)) * alignment);
        }
        pos += childSize + gap;
    }
}

}  // namespace Engine

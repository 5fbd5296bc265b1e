#pragma once

#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutUtility.h"

namespace Engine {

// Lays its children out in a row or a column with spacing between them. Along the main axis each
// child gets its minimum size, then up to its preferred size as space allows, then a share of what
// is left by its flexible size; across it, the inner size clamped between its minimum and (unless
// flexible) its preferred size. childControlWidth/Height: the group sets the children's sizes on
// that axis (else they keep their own and are only placed); childForceExpand: every child counts as
// flexible (at least 1) on that axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    LayoutValue<float> spacing{0};
    LayoutValue<bool> childForceExpandWidth{true};
    LayoutValue<bool> childForceExpandHeight{true};
    LayoutValue<bool> childControlWidth{false};
    LayoutValue<bool> childControlHeight{false};

    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutUtility::Sizes SizesOf(const RectTransform& child, int axis) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    bool vertical_;
};

}  // namespace Engine

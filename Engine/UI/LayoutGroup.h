#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/Alignment.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutValue.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// Base of the layout groups: places the rectangles of its layout children (the direct children
// that are active, not ignoring layout and not about to be destroyed) inside its own rectangle less
// padding, and reports the size they need to the layout above it. Axis 0 is horizontal, 1 vertical;
// positions run from the left and from the top.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    static constexpr bool AllowMultiple = false;
    using RequiredComponents = ComponentList<RectTransform>;

    LayoutValue<RectOffset> padding;
    LayoutValue<Alignment> childAlignment{Alignment::UpperLeft};

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }
    // The children this group lays out, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    std::size_t LayoutChildCount() const;

    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

protected:
    LayoutGroup() = default;

    // Its layout changes with it (a derived group that overrides these calls them).
    void OnEnable() override;
    void OnDisable() override;

    RectOffset SafePadding() const;
    // Where content of this size (padding not included) starts on the axis, by the alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: left, centre, right (axis 0) or top, middle, bottom (axis 1).
    float AlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // A child's own size on the axis, as its rectangle has it: a negative size delta is no size.
    static float OwnSize(const RectTransform& child, int axis);
    // Anchors the child to the top-left on the axis and places it at pos from there; with a size,
    // also sets its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, std::optional<float> size = std::nullopt);
    float Safe(float value, const char* what) const;

private:
    // The layout children, found once for the several steps of one layout (LayoutRebuilder::ChildrenEpoch).
    const std::vector<RectTransform*>& FindLayoutChildren() const;

    mutable Transient<std::vector<RectTransform*>> children_;
    mutable Transient<std::uint64_t> childrenEpoch_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    mutable bool warned_ = false;
};

}  // namespace Engine

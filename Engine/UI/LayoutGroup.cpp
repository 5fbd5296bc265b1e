#include "Engine/UI/LayoutGroup.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/SafeValue.h"

namespace Engine {

namespace {

bool IgnoresLayout(const RectTransform& rect) {
    for (const LayoutElement* element : rect.GetLayoutParts().LayoutElements())
        if (element->IsEnabled() && element->ignoreLayout) return true;
    return false;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const { return FindLayoutChildren(); }

std::size_t LayoutGroup::LayoutChildCount() const { return FindLayoutChildren().size(); }

const std::vector<RectTransform*>& LayoutGroup::FindLayoutChildren() const {
    const std::uint64_t epoch = LayoutRebuilder::ChildrenEpoch();
    if (epoch != 0 && *childrenEpoch_ == epoch) return *children_;
    *childrenEpoch_ = epoch;
    std::vector<RectTransform*>& children = *children_;
    children.clear();
    const SceneObject& object = GetSceneObject();
    children.reserve(object.GetChildCount());
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        SceneObject& child = object.GetChild(i);
        if (!child.IsActiveInHierarchy() || child.IsDestroyRequested() || child.IsTearingDown()) continue;
        RectTransform* rect = RectTransform::Of(child);
        if (rect != nullptr && !IgnoresLayout(*rect)) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

float LayoutGroup::Safe(float value, const char* what) const { return SafeValue::Size(value, *this, warned_, what); }

RectOffset LayoutGroup::SafePadding() const {
    return {Safe(padding.left, "the padding"), Safe(padding.right, "the padding"), Safe(padding.top, "the padding"),
            Safe(padding.bottom, "the padding")};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment.Get());
    // The alignment index counts row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 (right),
    // and 5 / 3 = 1, so 0.5 (middle).
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectOffset pad = SafePadding();
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? pad.Horizontal() : pad.Vertical());
    const Vector2 size = GetRectTransform().GetSize();
    const float available = axis == 0 ? size.x : size.y;
    // With 300 available, padding of 10 on both sides and content of 100, centring gives 10 + (300
    // - 120) * 0.5 = 100. Content that is too large makes the difference negative, so centred or
    // right-aligned content starts before the padding.
    return (axis == 0 ? pad.left : pad.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::OwnSize(const RectTransform& child, int axis) {
    return std::max(0.0f, axis == 0 ? child.GetSizeDelta().x : child.GetSizeDelta().y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, std::optional<float> size) {
    const float width = size ? *size : OwnSize(child, axis);
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, width);
}

}  // namespace Engine

#include "Engine/UI/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

// The highest priority's value; at equal priority the largest; negative values say nothing.
template <typename Read>
float Property(const RectTransform& rect, Read read) {
    float value = 0;
    int priority = INT_MIN;
    for (const auto& entry : rect.GetLayoutParts().elements) {
        if (!entry.component->IsEnabled()) continue;
        const int elementPriority = entry.part->LayoutPriority();
        if (elementPriority < priority) continue;
        const float candidate = read(*entry.part);
        if (!(candidate >= 0)) continue;
        if (elementPriority > priority || candidate > value) value = candidate;
        priority = elementPriority;
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                      : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

}  // namespace Engine

#include "Engine/UI/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

// One size as the elements agree on it: the highest priority's value, at equal priority the
// largest; negative values say nothing.
struct Vote {
    float value = 0;
    int priority = INT_MIN;

    void Offer(float candidate, int candidatePriority) {
        // The negated test also turns NaN away. A refused value leaves the priority alone, so -1
        // at priority 1 does not block 20 at priority 0.
        if (candidatePriority < priority || !(candidate >= 0)) return;
        if (candidatePriority > priority || candidate > value) value = candidate;
        priority = candidatePriority;
    }
};

}  // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    Vote min, preferred, flexible;
    for (const auto& entry : rect.GetLayoutParts().Elements()) {
        if (!entry.component->IsEnabled()) continue;
        const ILayoutElement& element = *entry.part;
        const int priority = element.LayoutPriority();
        min.Offer(axis == 0 ? element.MinWidth() : element.MinHeight(), priority);
        preferred.Offer(axis == 0 ? element.PreferredWidth() : element.PreferredHeight(), priority);
        flexible.Offer(axis == 0 ? element.FlexibleWidth() : element.FlexibleHeight(), priority);
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

}  // namespace Engine

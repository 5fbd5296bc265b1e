#include "Engine/UI/LayoutParts.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

namespace {

// Components are only ever appended (a new transform replaces the RectTransform that holds these
// parts), so any change shows in the count or in the id of the last one.
bool Same(const std::vector<std::int64_t>& known, const SceneObject& object) {
    const std::size_t count = object.GetComponentCount();
    return known.size() == count && (count == 0 || known.back() == object.GetComponentAt(count - 1).GetInstanceId());
}

}  // namespace

const LayoutParts::Parts& LayoutParts::Of(const SceneObject& object) const {
    if (sorted_ && Same(parts_.ids, object)) return parts_;
    parts_ = Parts{};
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        parts_.ids.push_back(component.GetInstanceId());
        if (auto* element = dynamic_cast<ILayoutElement*>(&component)) parts_.elements.push_back({&component, element});
        if (auto* controller = dynamic_cast<ILayoutController*>(&component)) {
            if (controller->ControlsItself())
                parts_.controllers.insert(parts_.controllers.begin(), {&component, controller});
            else
                parts_.controllers.push_back({&component, controller});
        }
        if (auto* layoutElement = dynamic_cast<const LayoutElement*>(&component))
            parts_.layoutElements.push_back(layoutElement);
        if (auto* group = dynamic_cast<LayoutGroup*>(&component); group != nullptr && parts_.group == nullptr)
            parts_.group = group;
    }
    sorted_ = true;
    return parts_;
}

}  // namespace Engine

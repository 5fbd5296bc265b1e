#include "Engine/UI/LayoutParts.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

const LayoutParts::Parts& LayoutParts::Of(const SceneObject& object) const {
    if (sorted_ && componentsVersion_ == object.GetComponentsVersion()) return parts_;
    // Cleared, not replaced: a new label sorts its parts out more than once as it is put together.
    parts_.elements.clear();
    parts_.controllers.clear();
    parts_.layoutElements.clear();
    parts_.group = nullptr;
    componentsVersion_ = object.GetComponentsVersion();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        // Sorted out again for every new label or cell: the casts are learnt per type.
        if (auto* element = Detail::CastComponent<ILayoutElement>(&component)) parts_.elements.push_back({&component, element});
        if (auto* controller = Detail::CastComponent<ILayoutController>(&component)) {
            if (controller->ControlsItself())
                parts_.controllers.push_front({&component, controller});
            else
                parts_.controllers.push_back({&component, controller});
        }
        if (auto* layoutElement = Detail::CastComponent<LayoutElement>(&component))
            parts_.layoutElements.push_back(layoutElement);
        if (auto* group = Detail::CastComponent<LayoutGroup>(&component); group != nullptr && parts_.group == nullptr)
            parts_.group = group;
    }
    sorted_ = true;
    return parts_;
}

}  // namespace Engine

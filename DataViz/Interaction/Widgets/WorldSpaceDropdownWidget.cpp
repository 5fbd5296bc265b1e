#include "DataViz/Interaction/Widgets/WorldSpaceDropdownWidget.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/PointerEventData.h"

namespace DataViz::Interaction {

void WorldSpaceDropdownWidget::ToggleOpen() {
    if (!GetSceneObject().IsActiveInHierarchy() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
        return;
    }
    if (Owner) WorldSpaceDropdown::CloseAnyExcept(Owner.Get());
    Show();
}

void WorldSpaceDropdownWidget::OnPointerClick(Engine::PointerEventData& data) {
    if (data.button == Engine::InputButton::Left) ToggleOpen();
}

void WorldSpaceDropdownWidget::OnSubmit(Engine::BaseEventData&) { ToggleOpen(); }

}  // namespace DataViz::Interaction

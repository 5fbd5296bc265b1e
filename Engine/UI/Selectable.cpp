/*
 * Records hover and left-button press from pointer events, and works out the control's state and
 * tint from them on request. The state is not stored: it combines those two flags with
 * interactability and the current event system's selection, so a change in any of them shows at
 * the next query.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && IsActiveAndEnabled(); }

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedObject(&GetSceneObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order sets the priority: a control both hovered and pressed reads Pressed, and a
    // selected one under the pointer reads Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (*pressed_) return SelectionState::Pressed;
    if (*hovered_) return SelectionState::Highlighted;
    const EventSystem* system = EventSystem::Current();
    if (system != nullptr && system->CurrentSelectedObject() == &GetSceneObject()) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::TintColor() const {
    if (transition != Transition::ColorTint) return Color::White;
    switch (CurrentSelectionState()) {
        case SelectionState::Highlighted: return colors.highlightedColor * colors.colorMultiplier;
        case SelectionState::Pressed: return colors.pressedColor * colors.colorMultiplier;
        case SelectionState::Selected: return colors.selectedColor * colors.colorMultiplier;
        case SelectionState::Disabled: return colors.disabledColor * colors.colorMultiplier;
        case SelectionState::Normal: break;
    }
    return colors.normalColor * colors.colorMultiplier;
}

void Selectable::OnPointerEnter(PointerEventData&) { *hovered_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { *hovered_ = false; }

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    *pressed_ = true;
    // The press is recorded even when the control is not interactable; only the selection depends
    // on that.
    if (IsInteractable()) Select();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Cleared without asking for interactability, so a control disabled through interactable
    // during a press does not stay pressed.
    if (data.button == InputButton::Left) *pressed_ = false;
}

void Selectable::OnSelect(BaseEventData&) {}

// Flags left set would show the control as hovered or pressed when it is enabled again.
void Selectable::OnDisable() {
    *hovered_ = false;
    *pressed_ = false;
}

}  // namespace Engine

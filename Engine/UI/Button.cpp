/*
 * Funnels pointer clicks and submits into Press, so both meet the same interactable check.
 */
#include "Engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace Engine

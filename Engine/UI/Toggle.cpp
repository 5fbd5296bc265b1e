/*
 * Flips on left clicks and submits, raising the event only on a change.
 */
#include "Engine/UI/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored first, so listeners read the new state.
    isOn_ = on;
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

void Toggle::Flip() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace Engine

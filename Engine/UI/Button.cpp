#include "Engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::OnDisable() {
    Selectable::OnDisable();
    // In a teardown the destructor follows within the same walk of the tree, and this line of a
    // large one's buttons is cold: asked for now, it is there when the event is freed.
    if (IsTearingDown()) __builtin_prefetch(&onClick);
}

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace Engine

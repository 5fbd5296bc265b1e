#include "Engine/UI/Selectable.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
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

Color Selectable::Fade::At(double now, float duration) const {
    if (!(duration > 0) || !std::isfinite(duration)) return to;
    return Color::Lerp(from, to, static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0)));
}

Color Selectable::DrawnTint() const {
    const Color target = TintColor();
    const double now = Time::UnscaledTime();
    Fade& fade = *fade_;
    if (!fade.begun) {
        fade = {true, target, target, now};
    } else if (!(target == fade.to)) {
        fade = {true, fade.At(now, colors.fadeDuration), target, now};
    }
    return fade.At(now, colors.fadeDuration);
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

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    *hovered_ = false;
    *pressed_ = false;
    *fade_ = Fade{};
}

}  // namespace Engine

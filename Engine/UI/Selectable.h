#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// The tint of each state of a selectable's target graphic.
struct ColorBlock {
    Color normalColor = Color::White;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Seconds a change of tint takes when drawn.
    float fadeDuration = 0.1f;
};

// How keyboard or controller navigation moves from a control (kept for the host; nothing here
// navigates).
struct Navigation {
    enum class Mode { None, Automatic };
    Mode mode = Mode::Automatic;
};

// The base of the controls: whether it takes input, the graphic that shows its state, and that state
// (pointed at, pressed, selected, disabled) as a tint its target graphic is drawn with. A press of
// the left button selects it in its event system while it is interactable.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    // The drawing finds the enabled selectables and tints their target graphics.
    using EnabledLists = ComponentList<Selectable>;

    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Navigation navigation;

    // interactable, and active and enabled.
    bool IsInteractable() const;
    // Makes it the current event system's selected object; nothing without one.
    void Select();

    SelectionState CurrentSelectionState() const;
    // The colour the target graphic is drawn tinted with: the state's colour times the multiplier
    // with a colour-tint transition, white otherwise. The graphic's own colour is left alone.
    Color TintColor() const;
    // The tint as drawn now: a change of TintColor is reached over colors.fadeDuration seconds of
    // unscaled time, from the tint drawn when it changed. The first drawing after enabling, and a
    // fade of no duration, show the tint at once.
    Color DrawnTint() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;

protected:
    // A selectable without a target graphic takes the graphic on its own object, if there is one.
    void Awake() override;
    void OnDisable() override;

private:
    struct Fade {
        bool begun = false;
        Color from = Color::White;
        Color to = Color::White;
        double start = 0;
        Color At(double now, float duration) const;
    };

    Transient<bool> hovered_;
    Transient<bool> pressed_;
    // What drawing last showed: a record of the display, not of the control's state.
    mutable Transient<Fade> fade_;
};

}  // namespace Engine

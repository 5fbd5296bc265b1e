#pragma once

#include "Engine/Events/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// An on/off control: a left click or a submit while interactable flips it. onValueChanged is raised
// with the new state whenever it changes, except through SetIsOnWithoutNotify; a listener's
// exception is logged and the next listener still runs.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    GuardedEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    void Flip();

    bool isOn_ = false;
};

}  // namespace Engine

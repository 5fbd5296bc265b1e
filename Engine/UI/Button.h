#pragma once

#include "Engine/Events/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// Raises onClick on a left click or a submit while interactable. Listeners are subscriptions:
//
//   Subscription clicked = button.onClick.Subscribe(*this, [this] { SignIn(); });
//   clicked.Unsubscribe();           // removes that listener; onClick.Clear() removes them all
//
// A listener's exception is logged and the next listener still runs.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    GuardedEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Press();
};

}  // namespace Engine

#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/EventHandlers.h"

namespace Suburb {

// A door (or any object) that opens or closes when clicked, by playing "Open" or "Close" on the first
// layer of its animator (its own, else the nearest above it). A click while the current animation
// still runs is ignored. A linked object carrying its own SimpleOpenClose is driven to the same
// state, and is not animated again when it already is in that state.
//
// The click is the pointer's click on this object, from a hand pointer or the desktop mouse: give the
// object a collider (on it or below it) and a HandPointerInteractable. Other wiring may call
// ObjectClicked itself.
//
// Before its first frame the object settles in its authored state at once: the end of "Open" when it
// starts open, the end of "Close" otherwise, so a controller whose first state is a swing does not
// play it at scene start and the first click is taken at once. Without an animator the state still
// flips on a click; only the animation is skipped.
class SimpleOpenClose : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* OpenState = "Open";
    static constexpr const char* CloseState = "Close";

    // The object starts open.
    bool objectOpen = false;
    // Driven to the same state when it carries a SimpleOpenClose.
    Engine::Ref<Engine::SceneObject> animateAdditional;

    void ObjectClicked();
    void OnPointerClick(Engine::PointerEventData& data) override;

    bool IsOpen() const { return objectOpen; }

protected:
    void Start() override;

private:
    static Engine::Animator* FindAnimator(const Engine::SceneObject& object);
    static void Play(Engine::Animator* animator, bool open);

    Engine::Transient<Engine::Ref<Engine::Animator>> myAnimator;
    Engine::Transient<Engine::Ref<Engine::Animator>> additionalAnimator;
    Engine::Transient<Engine::Ref<SimpleOpenClose>> additional;
    Engine::Transient<bool> hasAdditional;
    // This object's view of the linked object's state.
    Engine::Transient<bool> objectOpenAdditional;
    // Progress of the current state on the first layer at the last click; 1 is finished.
    Engine::Transient<float> myNormalizedTime;
};

}  // namespace Suburb

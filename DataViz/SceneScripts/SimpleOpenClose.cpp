#include "DataViz/SceneScripts/SimpleOpenClose.h"

namespace Suburb {

namespace {
constexpr int Layer = 0;
// A state's normalized time at its end.
constexpr float Finished = 1;
}  // namespace

Engine::Animator* SimpleOpenClose::FindAnimator(const Engine::SceneObject& object) {
    if (Engine::Animator* own = object.GetComponent<Engine::Animator>()) return own;
    return object.GetComponentInParent<Engine::Animator>(true);
}

void SimpleOpenClose::Play(Engine::Animator* animator, bool open) {
    if (animator != nullptr) animator->Play(open ? OpenState : CloseState, Layer);
}

void SimpleOpenClose::Start() {
    Engine::Animator* animator = FindAnimator(GetSceneObject());
    *myAnimator = animator;
    if (animator != nullptr) animator->Play(objectOpen ? OpenState : CloseState, Layer, Finished);

    SimpleOpenClose* linked = animateAdditional ? animateAdditional->GetComponent<SimpleOpenClose>() : nullptr;
    *additional = linked;
    *hasAdditional = linked != nullptr;
    *additionalAnimator = linked != nullptr ? FindAnimator(linked->GetSceneObject()) : nullptr;
    *objectOpenAdditional = linked != nullptr && linked->objectOpen;
}

void SimpleOpenClose::OnPointerClick(Engine::PointerEventData&) { ObjectClicked(); }

void SimpleOpenClose::ObjectClicked() {
    Engine::Animator* animator = myAnimator->Get();
    *myNormalizedTime = animator != nullptr ? animator->GetCurrentStateInfo(Layer).normalizedTime : Finished;
    if (*myNormalizedTime < Finished) return;

    const bool open = !objectOpen;
    Play(animator, open);
    objectOpen = open;
    SimpleOpenClose* linked = additional->Get();
    if (!*hasAdditional || linked == nullptr) return;
    *linked->objectOpenAdditional = open;
    if (*objectOpenAdditional == open) return;
    Play(additionalAnimator->Get(), open);
    *objectOpenAdditional = open;
    linked->objectOpen = open;
}

}  // namespace Suburb

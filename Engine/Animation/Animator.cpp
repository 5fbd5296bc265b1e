#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Log.h"

namespace Engine {

AnimatorController* Animator::Bind() {
    AnimatorController* current = controller.Get();
    if (current == nullptr) {
        // Forgetting the controller means that setting the same one again later starts its layers
        // afresh.
        boundController_->Reset();
        layers_->clear();
        return nullptr;
    }
    // A changed layer count restarts all layers, even under the same controller, since an index
    // may no longer mean the same layer.
    if (boundController_->Get() != current || layers_->size() != current->layers.size()) {
        boundController_ = current;
        layers_->assign(current->layers.size(), {});
    }
    // The authored states may have changed since.
    for (std::size_t layer = 0; layer < layers_->size(); ++layer)
        if ((*layers_)[layer].state >= current->layers[layer].states.size()) (*layers_)[layer] = {};
    // A layer without states still holds index 0, which names nothing, so callers check for empty
    // states before using it.
    return current;
}

const AnimatorController::Layer* Animator::Layer(int layer, std::string_view asking) {
    AnimatorController* current = Bind();
    if (current == nullptr) {
        Log::Warning("Animator '" + GetName() + "' has no controller; " + std::string(asking) + ".", this);
        return nullptr;
    }
    // The negative check comes first, because the cast would turn -1 into a huge index.
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_->size()) {
        Log::Warning(
            "Animator '" + GetName() + "' has no layer " + std::to_string(layer) + "; " + std::string(asking) + ".",
            this);
        return nullptr;
    }
    return &current->layers[static_cast<std::size_t>(layer)];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const std::string asking = "'" + std::string(state) + "' was not played";
    const AnimatorController::Layer* authored = Layer(layer, asking);
    if (authored == nullptr) return;
    const auto& states = authored->states;
    // The match is exact, and the first of several states with one name wins.
    const auto found = std::find_if(states.begin(), states.end(), [state](const auto& s) { return s.name == state; });
    if (found == states.end()) {
        Log::Warning("Animator '" + GetName() + "' has no state '" + std::string(state) + "' on layer " +
                         std::to_string(layer) + "; nothing changed.",
                     this);
        return;
    }
    // NaN or infinity would stay in the layer for good, as adding time to it never gives a finite
    // number again. Negative times and times past 1 are accepted as they are.
    if (!std::isfinite(normalizedTime)) {
        Log::Warning("Animator '" + GetName() + "': a normalized time must be a finite number; " + asking + ".", this);
        return;
    }
    (*layers_)[static_cast<std::size_t>(layer)] = {static_cast<std::size_t>(found - states.begin()), normalizedTime};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    const AnimatorController::Layer* authored = Layer(layer, "no state to tell");
    if (authored == nullptr || authored->states.empty()) return {};
    const auto& current = (*layers_)[static_cast<std::size_t>(layer)];
    const auto& state = authored->states[current.state];
    return {state.name, state.Length(), current.normalizedTime};
}

void Animator::OnEnable() {
    // The static initialiser runs once for the whole class, so AdvanceAll is hooked once however
    // many animators are enabled; the comma expression only gives it a value to store.
    static const bool hooked = (Runtime::AddEngineHook(Phase::Animation, 0, &Animator::AdvanceAll), true);
    (void)hooked;
}

void Animator::AdvanceAll() {
    for (Animator* animator : EnabledComponents<Animator>::All()) animator->Advance(Time::DeltaTime());
}

void Animator::Advance(float seconds) {
    const AnimatorController* current = Bind();
    if (current == nullptr) return;
    for (std::size_t layer = 0; layer < layers_->size(); ++layer) {
        const auto& states = current->layers[layer].states;
        if (states.empty()) continue;
        auto& now = (*layers_)[layer];
        const AnimatorController::State& state = states[now.state];
        const float length = state.Length();
        if (length > 0 && std::isfinite(length))
            now.normalizedTime += seconds / length;
        else
            now.normalizedTime = std::max(now.normalizedTime, 1.0f);
        if (const AnimationClip* clip = state.clip.Get()) clip->Apply(GetTransform(), now.normalizedTime);
    }
}

}  // namespace Engine

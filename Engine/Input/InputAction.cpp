#include "Engine/Input/InputAction.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Input/ControlPath.h"
#include "Engine/Input/InputState.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"

namespace Engine {

InputAction::InputAction(std::string name, std::vector<std::string> bindingPaths) : Object(std::move(name)) {
    for (auto& path : bindingPaths) AddBinding(std::move(path));
}

void InputAction::AddBinding(std::string path) {
    if (Text::IsBlank(path)) {
        Log::Warning("Input action '" + GetName() + "': a binding needs a control path; none was added.", this);
        return;
    }
    bindings_.push_back({std::move(path), {}});
}

const std::string& InputAction::EffectivePath(std::size_t index) const {
    if (index >= bindings_.size())
        throw std::out_of_range("input action '" + GetName() + "' has " + std::to_string(bindings_.size()) +
                                " bindings, no binding " + std::to_string(index));
    return bindings_[index].EffectivePath();
}

bool InputAction::ApplyBindingOverride(std::size_t index, std::string_view path) {
    if (index >= bindings_.size()) {
        Log::Warning("Input action '" + GetName() + "' has no binding " + std::to_string(index) +
                         " to override; nothing changed.",
                     this);
        return false;
    }
    // An empty override means no override to InputBinding, so a blank path cannot be used here to
    // clear one.
    if (Text::IsBlank(path)) {
        Log::Warning("Input action '" + GetName() + "': a binding override needs a control path; binding " +
                         std::to_string(index) + " keeps '" + bindings_[index].EffectivePath() + "'.",
                     this);
        return false;
    }
    bindings_[index].overridePath = std::string(path);
    return true;
}

void InputAction::Enable() {
    // Without this check a second Enable would list the action twice, and one control would run
    // its handlers twice.
    if (enabled_) return;
    enabled_ = true;
    Detail::InputState::Get().enabledActions.emplace_back(this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    phase_ = InputActionPhase::Waiting;
    activeControl_.clear();
    auto& actions = Detail::InputState::Get().enabledActions;
    actions.erase(std::remove_if(actions.begin(), actions.end(),
                                 [this](const Ref<InputAction>& action) { return action.Raw() == this; }),
                  actions.end());
}

bool InputAction::ListensTo(std::string_view controlPath) const {
    return enabled_ && std::any_of(bindings_.begin(), bindings_.end(), [controlPath](const InputBinding& binding) {
               return ControlPath::Equal(binding.EffectivePath(), controlPath);
           });
}

void InputAction::OnControlDown(const std::string& control) {
    if (phase_ != InputActionPhase::Waiting || !ListensTo(control)) return;
    const Ref<InputAction> self(this);
    phase_ = InputActionPhase::Started;
    activeControl_ = control;
    started_.Raise({*this, InputActionPhase::Started, control});
    // A Started handler may have disabled or destroyed it.
    if (!self || phase_ != InputActionPhase::Started) return;
    phase_ = InputActionPhase::Performed;
    performed_.Raise({*this, InputActionPhase::Performed, control});
}

void InputAction::OnControlUp(const std::string& control) {
    if (phase_ == InputActionPhase::Waiting || !ControlPath::Equal(activeControl_, control)) return;
    phase_ = InputActionPhase::Waiting;
    activeControl_.clear();
    canceled_.Raise({*this, InputActionPhase::Canceled, control});
}

}  // namespace Engine

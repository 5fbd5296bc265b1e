/*
 * Keeps the asset and the action it holds in step: both take the same name, and destroying the
 * asset first takes the action off the enabled list.
 */
#include "Engine/Input/InputActionReference.h"

#include <utility>

namespace Engine {

InputActionReference::InputActionReference(std::vector<std::string> bindingPaths)
    : action_(std::string(), std::move(bindingPaths)) {}

void InputActionReference::SetName(std::string name) {
    action_.SetName(name);
    Object::SetName(std::move(name));
}

void InputActionReference::DestroyNow() {
    action_.Disable();
    Object::DestroyNow();
}

}  // namespace Engine

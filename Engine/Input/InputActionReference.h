#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Input/InputAction.h"

namespace Engine {

// An authored input action kept as an asset (AssetRegistry), so that the components of every scene
// that refer to it share one action with its bindings and overrides. The action carries the asset's
// name; destroying the asset disables it.
class InputActionReference : public Object {
public:
    explicit InputActionReference(std::vector<std::string> bindingPaths = {});

    InputAction& Action() { return action_; }
    const InputAction& Action() const { return action_; }

    void SetName(std::string name) override;

protected:
    void DestroyNow() override;

private:
    InputAction action_;
};

}  // namespace Engine

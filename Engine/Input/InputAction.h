#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Events/Event.h"

namespace Engine {

class InputAction;

// One control an action listens to, by control path ("<XRController>{LeftHand}/primaryButton").
struct InputBinding {
    std::string path;
    // Replaces path while not empty.
    std::string overridePath;

    const std::string& EffectivePath() const { return overridePath.empty() ? path : overridePath; }
};

// What a performed handler is told: the action, and the control that performed it.
struct InputActionContext {
    InputAction& action;
    std::string controlPath;
};

// A named action bound to controls. While enabled, a control the driver performs
// (InputDriver::PerformControl) whose path equals one of the action's effective binding paths,
// exactly, performs the action: its handlers run in the next frame's input phase, before any Start
// or Update. A handler's exception is logged and the next handler still runs.
//
//   InputAction& toggle = AssetRegistry::Create<InputActionReference>("Menu", {"<Keyboard>/tab"}).Action();
//   toggle.Enable();
//   Subscription s = toggle.Performed().Subscribe(*this, [this](const InputActionContext&) { Toggle(); });
class InputAction : public Object {
public:
    explicit InputAction(std::string name = {}, std::vector<std::string> bindingPaths = {});
    InputAction(const InputAction&) = delete;

    // A blank path is refused with a warning.
    void AddBinding(std::string path);
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    // The binding's override path, else its path. Throws std::out_of_range for a bad index.
    const std::string& EffectivePath(std::size_t index) const;
    // Makes path the binding's effective path; the binding's own path stays. A bad index or a blank
    // path is refused with a warning and changes nothing; false then.
    bool ApplyBindingOverride(std::size_t index, std::string_view path);

    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled_; }

    GuardedEvent<const InputActionContext&>& Performed() { return performed_; }

    // True when the action is enabled and one of its bindings has this effective path.
    bool ListensTo(std::string_view controlPath) const;

private:
    std::vector<InputBinding> bindings_;
    bool enabled_ = false;
    GuardedEvent<const InputActionContext&> performed_;
};

}  // namespace Engine

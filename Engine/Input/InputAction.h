#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Events/Event.h"
#include "Engine/Input/InputActionPhase.h"

namespace Engine {

class InputAction;
namespace Detail {
class InputState;
}

// One control an action listens to, by control path ("<XRController>{LeftHand}/primaryButton",
// "<Keyboard>/tab", "<Mouse>/leftButton"; see ControlPath and XRDriver for the names).
struct InputBinding {
    std::string path;
    // Replaces path while not empty.
    std::string overridePath;

    const std::string& EffectivePath() const { return overridePath.empty() ? path : overridePath; }
};

// What a handler is told: the action, the phase it is in, and the control that drove it.
struct InputActionContext {
    InputAction& action;
    InputActionPhase phase;
    std::string controlPath;
};

// A named action bound to controls, driven like a button. While it is enabled and waiting, a bound
// control going down (a control whose path equals one of the action's effective binding paths,
// ignoring case) starts it: Started, then at once Performed. That control coming back up ends it:
// Canceled, and the action waits again. The control that started it is the one whose release ends
// it, whatever its bindings say meanwhile; other bound controls pressed while it runs are not
// counted. A press and its release reported within one frame give all three in that frame.
//
// Controls reach it through the input driver (keys, mouse buttons, InputDriver::SetControl) and the
// XR driver (controller buttons); the handlers run in the next frame's input phase, in the order the
// controls changed, before any Start or Update. A handler's exception is logged and the next handler
// still runs. Disabling a running action takes it back to waiting without a Canceled: a release it
// did not see is nobody's.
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

    // Waiting, or Performed while its control is down (Started inside the Started handlers).
    InputActionPhase Phase() const { return phase_; }
    // The control that started it; empty while waiting.
    const std::string& ActiveControl() const { return activeControl_; }

    GuardedEvent<const InputActionContext&>& Started() { return started_; }
    GuardedEvent<const InputActionContext&>& Performed() { return performed_; }
    GuardedEvent<const InputActionContext&>& Canceled() { return canceled_; }

    // True when the action is enabled and one of its bindings has this effective path.
    bool ListensTo(std::string_view controlPath) const;

private:
    friend class Detail::InputState;

    void OnControlDown(const std::string& control);
    void OnControlUp(const std::string& control);

    std::vector<InputBinding> bindings_;
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Waiting;
    std::string activeControl_;
    GuardedEvent<const InputActionContext&> started_;
    GuardedEvent<const InputActionContext&> performed_;
    GuardedEvent<const InputActionContext&> canceled_;
};

}  // namespace Engine

#include "Engine/Input/InputState.h"

#include <algorithm>
#include <cstddef>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/ControlPath.h"
#include "Engine/Platform/ProcessStatic.h"

namespace Engine::Detail {

InputState& InputState::Get() {
    static ProcessStatic<InputState> state;
    static const bool hooked = (Runtime::AddEngineHook(Phase::Input, 0, [] { Get().OnInputPhase(); }), true);
    (void)hooked;
    return *state;
}

ButtonState* InputState::KeyOf(Keyboard& keyboard, Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (key == Key::None || index >= keyboard.keys_.size()) return nullptr;
    return &keyboard.keys_[index];
}

ButtonState* InputState::ButtonOf(Mouse& mouse, MouseButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= mouse.buttons_.size()) return nullptr;
    return &mouse.buttons_[index];
}

void InputState::ReportControl(std::string_view path, bool down) {
    if (path.empty()) return;
    const auto held = std::find_if(heldControls.begin(), heldControls.end(),
                                   [path](const std::string& control) { return ControlPath::Equal(control, path); });
    if (down == (held != heldControls.end())) return;
    if (down)
        heldControls.emplace_back(path);
    else
        heldControls.erase(held);
    controlChanges.push_back({std::string(path), down});
}

void InputState::OnInputPhase() {
    TakeSnapshot();
    DriveActions();
}

void InputState::TakeSnapshot() {
    const bool mouseWasPresent = frame.mousePresent;
    const Vector2 lastPosition = frame.mouse.position_;
    frame = fed;
    frame.mouse.delta_ = mouseWasPresent && fed.mousePresent ? fed.mouse.position_ - lastPosition : Vector2::Zero;

    for (ButtonState& key : fed.keyboard.keys_) key.ClearEdges();
    for (ButtonState& button : fed.mouse.buttons_) button.ClearEdges();
    fed.mouse.scroll_ = Vector2::Zero;
}

void InputState::DriveActions() {
    // What the handlers report waits for the next frame, so a handler cannot keep this one going.
    std::vector<ControlChange> changes;
    changes.swap(controlChanges);
    for (const ControlChange& change : changes) {
        std::erase(enabledActions, nullptr);
        // Handlers may enable, disable or destroy actions: an action enabled meanwhile waits for the
        // next change, one disabled or destroyed meanwhile is skipped.
        const std::vector<Ref<InputAction>> actions = enabledActions;
        for (const auto& action : actions) {
            if (!action || !action->IsEnabled()) continue;
            if (change.down)
                action->OnControlDown(change.path);
            else
                action->OnControlUp(change.path);
        }
    }
}

}  // namespace Engine::Detail

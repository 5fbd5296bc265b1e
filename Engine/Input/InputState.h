#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/Input/Mouse.h"

namespace Engine::Detail {

// The devices as the driver reported them and as the current frame sees them, and the enabled input
// actions. Process-wide; from its first use on, it takes the snapshot and drives the actions in
// every frame's input phase.
class InputState {
public:
    static InputState& Get();

    struct Devices {
        bool keyboardPresent = false;
        Keyboard keyboard;
        bool mousePresent = false;
        Mouse mouse;
    };
    // Reported since the last snapshot: held states, with the edges and the wheel of the reports.
    Devices fed;
    // What the current frame reads.
    Devices frame;

    // A control going down or up, as reported.
    struct ControlChange {
        std::string path;
        bool down = false;
    };
    // Reported since the last input phase, in order.
    std::vector<ControlChange> controlChanges;
    // The controls reported down and not up again since, by path as first reported.
    std::vector<std::string> heldControls;
    // Notes a change of a control for the actions; a press of a held control or a release of one
    // that is not held changes nothing.
    void ReportControl(std::string_view path, bool down);
    // In the order they were enabled; a destroyed action reads as null until it is dropped.
    std::vector<Ref<InputAction>> enabledActions;

    // The driver's ways in.
    static ButtonState* KeyOf(Keyboard& keyboard, Key key);
    static ButtonState* ButtonOf(Mouse& mouse, MouseButton button);
    static void SetPosition(Mouse& mouse, Vector2 position) { mouse.position_ = position; }
    static void AddScroll(Mouse& mouse, Vector2 delta) { mouse.scroll_ += delta; }

private:
    void OnInputPhase();
    void TakeSnapshot();
    void DriveActions();
};

}  // namespace Engine::Detail

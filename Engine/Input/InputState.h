#pragma once

#include "Engine/Events/Event.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/Input/Mouse.h"

namespace Engine::Detail {

// The devices as the driver reported them and as the current frame sees them. Process-wide; made
// on first use, it takes the snapshot in every frame's input phase.
class InputState {
public:
    static InputState& Get();

    InputState();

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

    // The driver's ways in.
    static ButtonState* KeyOf(Keyboard& keyboard, Key key);
    static ButtonState* ButtonOf(Mouse& mouse, MouseButton button);
    static void SetPosition(Mouse& mouse, Vector2 position) { mouse.position_ = position; }
    static void AddScroll(Mouse& mouse, Vector2 delta) { mouse.scroll_ += delta; }

private:
    void TakeSnapshot();

    Subscription inputHook_;
};

}  // namespace Engine::Detail

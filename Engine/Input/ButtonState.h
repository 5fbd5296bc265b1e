#pragma once

namespace Engine {

// One key or button as a frame sees it. A press and a release that both came within one frame
// read as went down and went up, and not held.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;

    bool IsPressed() const { return held; }
    bool WasPressedThisFrame() const { return wentDown; }
    bool WasReleasedThisFrame() const { return wentUp; }

    // What a device reports between two frames.
    void Set(bool down) {
        if (down == held) return;
        held = down;
        (down ? wentDown : wentUp) = true;
    }
    // The edges belong to one frame only.
    void ClearEdges() { wentDown = wentUp = false; }
};

}  // namespace Engine

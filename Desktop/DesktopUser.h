#pragma once

#include <functional>
#include <string>

#include "Engine/Input/Key.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Desktop {

// A person at the desktop, for a scripted run of the application: moves the mouse, clicks, drags,
// turns the wheel and presses keys, only through the engine's input driver, as the window's own
// mouse and keyboard would, and lets frames pass between the steps so every press and release is
// seen by the frame that follows it. Whoever runs the frames (the desktop host, a test) hands over
// one frame as a function.
class DesktopUser {
public:
    using Frame = std::function<void()>;

    // Frames a wait lasts at most unless told otherwise: 20 s at 60 frames a second.
    static constexpr int DefaultWaitFrames = 1200;

    // Makes the keyboard and the mouse present.
    explicit DesktopUser(Frame frame);

    // Where the main camera sees a world point, in the input driver's pixels (origin bottom-left);
    // the middle of a UI object's rectangle, or of any other object's position.
    static Engine::Vector2 ScreenPointOf(Engine::Vector3 world);
    static Engine::Vector2 ScreenPointOf(const Engine::SceneObject& object);

    void Wait(int frames = 1);
    // Frames pass until the condition holds, at most maxFrames; false when it never did.
    bool WaitUntil(const std::function<bool()>& condition, int maxFrames = DefaultWaitFrames);

    void MoveTo(Engine::Vector2 screen);
    // Moves there, presses the left button and lets it go a frame later.
    void Click(Engine::Vector2 screen);
    void ClickOn(const Engine::SceneObject& object);
    // Presses the left button at from, moves to to in steps, one a frame, and lets go there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 12);
    // Raw wheel movement, 120 a notch.
    void Scroll(float notches);
    // The key goes down for a frame, then up.
    void Press(Engine::Key key);
    // The key held while frames pass.
    void Hold(Engine::Key key, int frames);

private:
    Frame frame_;
};

}  // namespace Desktop

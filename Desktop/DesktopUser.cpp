#include "Desktop/DesktopUser.h"

#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"

namespace Desktop {

using Engine::InputDriver;
using Engine::MouseButton;

DesktopUser::DesktopUser(Frame frame) : frame_(std::move(frame)) {
    InputDriver::SetKeyboardPresent(true);
    InputDriver::SetMousePresent(true);
}

Engine::Vector2 DesktopUser::ScreenPointOf(Engine::Vector3 world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return {};
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Engine::Vector2 DesktopUser::ScreenPointOf(const Engine::SceneObject& object) {
    if (const auto* rect = Engine::RectTransform::Of(object)) {
        const auto corners = rect->GetWorldCorners();
        return ScreenPointOf((corners[0] + corners[2]) * 0.5f);
    }
    return ScreenPointOf(object.GetTransform().GetPosition());
}

void DesktopUser::Wait(int frames) {
    for (int i = 0; i < frames; ++i) frame_();
}

bool DesktopUser::WaitUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        frame_();
    }
    return condition();
}

void DesktopUser::MoveTo(Engine::Vector2 screen) {
    InputDriver::SetMousePosition(screen);
    frame_();
}

void DesktopUser::Click(Engine::Vector2 screen) {
    MoveTo(screen);
    InputDriver::SetMouseButton(MouseButton::Left, true);
    frame_();
    InputDriver::SetMouseButton(MouseButton::Left, false);
    frame_();
}

void DesktopUser::ClickOn(const Engine::SceneObject& object) { Click(ScreenPointOf(object)); }

void DesktopUser::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
    MoveTo(from);
    InputDriver::SetMouseButton(MouseButton::Left, true);
    frame_();
    const int count = steps < 1 ? 1 : steps;
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        MoveTo(from + (to - from) * t);
    }
    InputDriver::SetMouseButton(MouseButton::Left, false);
    frame_();
}

void DesktopUser::Scroll(float notches) {
    InputDriver::AddMouseScroll({0, notches * 120});
    frame_();
}

void DesktopUser::Press(Engine::Key key) { Hold(key, 1); }

void DesktopUser::Hold(Engine::Key key, int frames) {
    InputDriver::SetKey(key, true);
    Wait(frames);
    InputDriver::SetKey(key, false);
    frame_();
}

}  // namespace Desktop

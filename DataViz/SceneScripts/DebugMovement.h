#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/XR/MousePointer.h"

namespace Engine {
class EventSystem;
class Keyboard;
class Mouse;
class SceneObject;
class Transform;
}  // namespace Engine

// The scene without a headset: while its switch is on and it has a target camera, W and S move the
// camera along its horizontal forward, A and D turn it about the vertical, the wheel raises or
// lowers it, and the mouse drives every world-space canvas. The mouse's hover, press, click, drag,
// drop and scroll go to the first interactable graphic under it in sorted order (a plain label in
// front of a button does not hide the button; a graphic seen from behind is never hit), and a wheel
// that a UI element takes does not move the camera. Beyond the UI, the mouse points at the 3D
// objects a hand points at (a door: collider and HandPointerInteractable) and clicks them on the
// release over the object it was pressed on; not chart elements, whose hover and selection are the
// desktop selection's (DesktopSelectFallback), so that one click is one selection. A chart element
// or UI in front hides what lies behind it.
//
// While the mouse drives the UI, the world-space canvases see it through a hidden camera of its own
// that follows the target, and the hand UI input module is told to leave their event cameras alone
// (its process-wide suspension); the hands' pointers point at nothing meanwhile (theirs), since an
// untracked hand would keep whatever its resting ray crosses hovered. When the mouse stops driving
// (switch off, no target, no mouse, disabled) the pointer's hover, press and drag end, every canvas
// and ray caster gets back what was changed on it, and both suspensions are lifted, so a headset's
// hands drive the UI and point again. The hidden
// camera lives until the component is disabled.
//
// Runs after the default-order components, so the camera moves after their updates in a frame.
class DebugMovement : public Engine::Component {
public:
    static constexpr int ExecutionOrder = 50;

    // Off unless the scene turns it on.
    bool enableDebugMovement = false;
    // The camera that is flown and whose view the mouse drives the UI in; unset when created: the
    // main camera.
    Engine::Ref<Engine::Camera> target;
    // Metres per second for W and S.
    float moveSpeed = 2.4f;
    // Degrees per second for A and D.
    float turnSpeed = 42;
    // Metres per wheel unit (120 a notch).
    float scrollSpeed = 0.008f;

    // The instance enabled last is active and enabled, switched on and has a target.
    static bool IsDrivingDesktopUi();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct SavedCamera {
        Engine::Ref<Engine::Canvas> canvas;
        Engine::Ref<Engine::Camera> camera;
    };
    struct SavedSetting {
        Engine::Ref<Engine::GraphicRaycaster> caster;
        bool ignoreReversedGraphics = true;
    };

    void Fly(const Engine::Keyboard& keyboard, Engine::Transform& camera) const;
    // Returns whether a UI element took the wheel; nearestUi is the distance of the nearest UI hit
    // along the mouse ray (infinite for none).
    bool DriveUi(const Engine::Mouse& mouse, const Engine::Camera& view, float& nearestUi);
    // Hover and click of the 3D objects under the mouse, hidden from uiDistance on.
    void PointAtObjects(const Engine::Mouse& mouse, const Engine::Camera& view, float uiDistance);
    Engine::EventSystem& EnsurePointer();
    Engine::Camera& EnsureEventCamera(const Engine::Camera& view);
    void RedirectCanvases(Engine::Camera& eventCamera);
    void LeaveUiMode();
    void RestoreCanvases();
    // Lifts the hands' suspensions (UI and pointing) unless another instance drives the UI now.
    void LiftHandUiSuspension();
    // The first interactable hit of the world-space canvases that faces the ray, else the first of
    // theirs; null for none. nearest becomes the least distance among those hits.
    static const Engine::RaycastResult* ChooseHit(const std::vector<Engine::RaycastResult>& hits, Engine::Vector3 along,
                                                  float& nearest);
    // It or a parent takes click, down, begin-drag or scroll, or its nearest control is interactable.
    static bool IsInteractable(Engine::SceneObject& object);

    Engine::Transient<Engine::PointerModule> pointer;
    Engine::Transient<Engine::MousePointer> objectPointer;
    Engine::Transient<Engine::Ref<Engine::EventSystem>> pointerSystem;
    Engine::Transient<bool> drivingUi;
    Engine::Transient<Engine::Ref<Engine::Camera>> eventCamera;
    // By instance id: what each was before it was first redirected.
    Engine::Transient<std::unordered_map<std::int64_t, SavedCamera>> savedCameras;
    Engine::Transient<std::unordered_map<std::int64_t, SavedSetting>> savedIgnoreReversed;
};

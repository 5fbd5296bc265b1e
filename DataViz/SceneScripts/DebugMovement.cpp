#include "DataViz/SceneScripts/DebugMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/Input/Mouse.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/Selectable.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandUiInputModule.h"

using namespace Engine;

namespace {

// The instance enabled last.
Ref<DebugMovement>& Current() {
    static ProcessStatic<Ref<DebugMovement>> current;
    return *current;
}

// The instance whose mouse holds the hands' suspensions: the switches are process-wide, so only its
// holder, or anyone once the holder is gone, may lift them.
Ref<DebugMovement>& SuspensionHolder() {
    static ProcessStatic<Ref<DebugMovement>> holder;
    return *holder;
}

// A wheel movement this small is noise.
constexpr float WheelDeadZone = 0.01f;
// Raw wheel values beyond this are in wheel units (120 a notch) and are scaled to notches for the UI.
constexpr float RawWheelLimit = 20;
constexpr float WheelUnitsPerNotch = 120;
// Below this the camera looks straight up or down and has no horizontal forward to speak of.
constexpr float FlatForwardLimit = 0.0001f;

bool IsWorldSpace(const GraphicRaycaster* caster) {
    const Canvas* canvas = caster != nullptr ? caster->GetCanvas() : nullptr;
    return canvas != nullptr && canvas->RootCanvas().renderMode == Canvas::RenderMode::WorldSpace;
}

// The wheel as the UI reads it: nothing below the dead zone, notches for raw wheel units.
Vector2 UiScroll(Vector2 wheel) {
    if (wheel.SqrMagnitude() <= WheelDeadZone) return Vector2::Zero;
    if (std::fabs(wheel.x) > RawWheelLimit || std::fabs(wheel.y) > RawWheelLimit) return wheel / WheelUnitsPerNotch;
    return wheel;
}

}  // namespace

bool DebugMovement::IsDrivingDesktopUi() {
    const DebugMovement* current = Current().Get();
    return current != nullptr && current->IsActiveAndEnabled() && current->enableDebugMovement && current->target;
}

void DebugMovement::Awake() {
    if (!target) target = Camera::Main();
}

void DebugMovement::OnEnable() { Current() = this; }

void DebugMovement::OnDisable() {
    LeaveUiMode();
    LiftHandUiSuspension();
    if (Current() == this) Current() = nullptr;
    if (const Camera* camera = eventCamera->Get()) DataViz::SceneObjectUtil::DestroySafe(&camera->GetSceneObject());
    *eventCamera = nullptr;
}

void DebugMovement::Update() {
    if (!enableDebugMovement || !target) {
        LeaveUiMode();
        return;
    }
    if (const Keyboard* keyboard = Keyboard::Current()) Fly(*keyboard, target->GetTransform());
    const Mouse* mouse = Mouse::Current();
    if (mouse == nullptr) {
        LeaveUiMode();
        return;
    }
    float nearestUi = std::numeric_limits<float>::infinity();
    const bool wheelTaken = DriveUi(*mouse, *target, nearestUi);
    // The UI's handlers may have taken the target away.
    if (target) PointAtObjects(*mouse, *target, nearestUi);
    const float wheel = mouse->Scroll().y;
    if (std::fabs(wheel) > WheelDeadZone && !wheelTaken && target) {
        Transform& camera = target->GetTransform();
        camera.SetPosition(camera.GetPosition() + Vector3::Up * (wheel * scrollSpeed));
    }
}

void DebugMovement::Fly(const Keyboard& keyboard, Transform& camera) const {
    const float dt = Time::DeltaTime();
    float turn = 0;
    if (keyboard.IsPressed(Key::A)) turn -= turnSpeed * dt;
    if (keyboard.IsPressed(Key::D)) turn += turnSpeed * dt;
    if (turn != 0) camera.SetRotation(Quaternion::AngleAxis(turn, Vector3::Up) * camera.GetRotation());

    Vector3 along = camera.Forward();
    along.y = 0;
    if (along.SqrMagnitude() > FlatForwardLimit) along = along.Normalized();
    float step = 0;
    if (keyboard.IsPressed(Key::W)) step += moveSpeed * dt;
    if (keyboard.IsPressed(Key::S)) step -= moveSpeed * dt;
    if (step != 0) camera.SetPosition(camera.GetPosition() + along * step);
}

bool DebugMovement::DriveUi(const Mouse& mouse, const Camera& view, float& nearestUi) {
    *drivingUi = true;
    HandUiInputModule::SetPointerCameraAssignmentSuspended(true);
    // The mouse stands in for the hands, which rest untracked and would keep what they cross hovered.
    HandPointer::SetPointingSuspended(true);
    SuspensionHolder() = this;
    EventSystem& system = EnsurePointer();
    Camera& camera = EnsureEventCamera(view);
    RedirectCanvases(camera);

    PointerModule::Frame frame;
    frame.position = mouse.Position();
    frame.pressed = mouse.LeftButton().WasPressedThisFrame();
    frame.released = mouse.LeftButton().WasReleasedThisFrame();
    frame.scroll = UiScroll(mouse.Scroll());
    const Vector3 along = camera.ScreenPointToRay(frame.position).direction;
    frame.choose = [along, &nearestUi](const std::vector<RaycastResult>& hits) { return ChooseHit(hits, along, nearestUi); };
    return pointer->Process(system, frame);
}

void DebugMovement::PointAtObjects(const Mouse& mouse, const Camera& view, float uiDistance) {
    // A chart element in front hides what lies behind it, as the UI does, and is not pointed at
    // itself: the desktop selection selects it on the press, and a click here too would select it
    // again on the release, which closes what the first selection opened.
    float blockedFrom = uiDistance;
    RaycastHit hit;
    const Ray ray = view.ScreenPointToRay(mouse.Position());
    if (Detail::InteractablePointer::Raycast(ray, objectPointer->maxDistance, objectPointer->layers, hit) &&
        hit.collider->GetSceneObject().GetComponentInParent<DataViz::Interaction::DataElementView>(true) != nullptr)
        blockedFrom = std::min(blockedFrom, hit.distance);
    objectPointer->Process(view, blockedFrom);
}

EventSystem& DebugMovement::EnsurePointer() {
    EventSystem* system = EventSystem::Current();
    if (system == nullptr) system = &HandUiInputModule::EnsureEventSystem();
    if (*pointerSystem != system) {
        *pointer = PointerModule(InputButton::Left);
        *pointerSystem = system;
    }
    return *system;
}

Camera& DebugMovement::EnsureEventCamera(const Camera& view) {
    if (!*eventCamera) {
        SceneObject& object = SceneObject::Create("DebugMovement UI Event Camera");
        object.hideAndDontSave = true;
        Camera& made = object.AddComponent<Camera>();
        made.SetEnabled(false);
        *eventCamera = made;
    }
    Camera& camera = **eventCamera;
    camera.CopyFrom(view);
    // It only casts the mouse's rays: it draws nothing, into nothing.
    camera.depth = -100;
    camera.stereoTargetEye = StereoTargetEye::None;
    camera.clearFlags = CameraClearFlags::Nothing;
    camera.cullingMask = LayerMask::Nothing();
    camera.allowHDR = false;
    camera.allowMSAA = false;
    camera.targetTexture.reset();
    return camera;
}

void DebugMovement::RedirectCanvases(Camera& camera) {
    for (GraphicRaycaster* caster : EnabledComponents<GraphicRaycaster>::All()) {
        if (!IsWorldSpace(caster)) continue;
        Canvas& canvas = *caster->GetCanvas();
        savedCameras->try_emplace(canvas.GetInstanceId(), SavedCamera{&canvas, canvas.worldCamera});
        if (canvas.worldCamera != &camera) canvas.worldCamera = &camera;
        savedIgnoreReversed->try_emplace(caster->GetInstanceId(), SavedSetting{caster, caster->ignoreReversedGraphics});
        caster->ignoreReversedGraphics = false;
    }
}

const RaycastResult* DebugMovement::ChooseHit(const std::vector<RaycastResult>& hits, Vector3 along, float& nearest) {
    const RaycastResult* first = nullptr;
    const RaycastResult* chosen = nullptr;
    for (const RaycastResult& hit : hits) {
        // Seen from the front only: the hit's normal is the graphic's backward direction.
        if (!hit.object || !IsWorldSpace(hit.module.Get()) || Vector3::Dot(hit.worldNormal, along) > 0) continue;
        nearest = std::min(nearest, hit.distance);
        if (first == nullptr) first = &hit;
        if (chosen == nullptr && IsInteractable(*hit.object)) chosen = &hit;
    }
    return chosen != nullptr ? chosen : first;
}

bool DebugMovement::IsInteractable(SceneObject& object) {
    if (ExecuteEvents::GetEventHandler<IPointerClickHandler>(&object) != nullptr ||
        ExecuteEvents::GetEventHandler<IPointerDownHandler>(&object) != nullptr ||
        ExecuteEvents::GetEventHandler<IBeginDragHandler>(&object) != nullptr ||
        ExecuteEvents::GetEventHandler<IScrollHandler>(&object) != nullptr)
        return true;
    const Selectable* control = object.GetComponentInParent<Selectable>();
    return control != nullptr && control->IsInteractable();
}

void DebugMovement::LeaveUiMode() {
    // The suspension goes even when this instance is not driving: one left behind would keep a
    // headset's hands off the UI.
    LiftHandUiSuspension();
    if (!*drivingUi) return;
    pointer->Release();
    objectPointer->End();
    *drivingUi = false;
    RestoreCanvases();
}

void DebugMovement::RestoreCanvases() {
    // What others changed meanwhile stays theirs.
    for (const auto& [id, saved] : *savedCameras)
        if (Canvas* canvas = saved.canvas.Get(); canvas != nullptr && canvas->worldCamera == eventCamera->Get())
            canvas->worldCamera = saved.camera;
    for (const auto& [id, saved] : *savedIgnoreReversed)
        if (GraphicRaycaster* caster = saved.caster.Get()) caster->ignoreReversedGraphics = saved.ignoreReversedGraphics;
    savedCameras->clear();
    savedIgnoreReversed->clear();
}

void DebugMovement::LiftHandUiSuspension() {
    const DebugMovement* holder = SuspensionHolder().Get();
    if (holder != nullptr && holder != this) return;
    HandUiInputModule::SetPointerCameraAssignmentSuspended(false);
    HandPointer::SetPointingSuspended(false);
    SuspensionHolder() = nullptr;
}

/*
 * Runs one sequence of UI events per hand pointer each frame and settles by distance whether the
 * UI or a collider gets the pointer. Update drops pointers that went away, adds new ones, then for
 * each hand poses the shared camera, looks for a blocking collider, processes the UI up to it, and
 * hands the UI distance back to the hand. Event handlers can re-enter this code, so the list is
 * searched again after they run. Suspending and disabling both end in ReleaseAll.
 */
#include "Engine/XR/HandUiInputModule.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/XR/HandPointer.h"

namespace Engine {

namespace {

bool& Suspended() {
    static ProcessStatic<bool> suspended;
    return *suspended;
}

// Where the viewer sees the pointer: its hit, or, with none, the point along the ray as far as the
// pressed hit was (a drag that leaves its target keeps moving), else up to a metre away.
std::function<Vector2(const RaycastResult&)> SeenFromTheHead(const Ray& ray, const PointerEventData& pointer,
                                                              float maxDistance) {
    // Without a main camera the result is an empty std::function, not one returning a default
    // point.
    const Camera* head = Camera::Main();
    if (head == nullptr) return {};
    // A press that hit at 2.5 m keeps the point 2.5 m along the ray; with no press, a maxDistance
    // of 10 gives 1 m and one of 0.6 gives 0.6 m.
    const float reach = pointer.pointerPressRaycast.IsValid() ? pointer.pointerPressRaycast.distance
                                                              : std::min(maxDistance, 1.0f);
    return [head, ray, reach](const RaycastResult& hit) {
        return Vector2(head->WorldToScreenPoint(hit.IsValid() ? hit.worldPosition : ray.GetPoint(reach)));
    };
}

}  // namespace

void HandUiInputModule::SetPointerCameraAssignmentSuspended(bool suspended) { Suspended() = suspended; }

bool HandUiInputModule::IsPointerCameraAssignmentSuspended() { return Suspended(); }

bool HandUiInputModule::DrivesHands() {
    if (Suspended() || EnabledComponents<HandUiInputModule>::Count() == 0) return false;
    const auto modules = EnabledComponents<HandUiInputModule>::All();
    return std::any_of(modules.begin(), modules.end(), [](const HandUiInputModule* module) { return module->Drives(); });
}

// Leaves out the module's own enabled state: DrivesHands asks only modules from the enabled list.
bool HandUiInputModule::Drives() const {
    const EventSystem* system = GetComponent<EventSystem>();
    return !Suspended() && system != nullptr && system->IsActiveAndEnabled();
}

EventSystem& HandUiInputModule::EnsureEventSystem() {
    if (EventSystem* present = SceneManager::GetActiveScene().FindFirst<EventSystem>(true)) return *present;
    SceneObject& object = SceneObject::Create("EventSystem");
    // RequiredComponents brings the event system along with the module, which is why the next line
    // can dereference it unchecked.
    object.AddComponent<HandUiInputModule>();
    return *object.GetComponent<EventSystem>();
}

Camera& HandUiInputModule::PointerCamera() {
    if (!*camera_) {
        SceneObject& object = GetSceneObject().CreateChild("Hand UI Pointer Camera");
        Camera& camera = object.AddComponent<Camera>();
        // Disabled and with an empty culling mask, the camera draws nothing; it serves only as a
        // viewpoint for the UI.
        camera.SetEnabled(false);
        camera.cullingMask = LayerMask::Nothing();
        *camera_ = camera;
    }
    return **camera_;
}

void HandUiInputModule::AssignPointerCamera() {
    Camera& camera = PointerCamera();
    // Repeated every frame, so canvases enabled later are picked up too. A nested canvas is judged
    // by its root's mode but gets the camera itself. The camera it had before is not remembered.
    for (Canvas* canvas : EnabledComponents<Canvas>::All())
        if (canvas->RootCanvas().renderMode == Canvas::RenderMode::WorldSpace && canvas->worldCamera != &camera)
            canvas->worldCamera = &camera;
}

void HandUiInputModule::Update() {
    // The switch or a disabled event system does not disable this module, so OnDisable would not
    // end the hover and press; this does.
    if (!Drives()) {
        ReleaseAll();
        return;
    }
    const Ref<EventSystem> system = GetComponent<EventSystem>();
    AssignPointerCamera();

    // Pointers that went away end their hover and press; new ones join.
    auto& pointers = *pointers_;
    const auto gone = [](const Pointer& pointer) { return !pointer.hand || !pointer.hand->IsActiveAndEnabled(); };
    // Release needs the pointer's state, so it runs before erase_if drops it.
    for (Pointer& pointer : pointers)
        if (gone(pointer)) pointer.module.Release();
    std::erase_if(pointers, gone);
    // Searches afresh on each call, because growing or clearing the list leaves earlier iterators
    // invalid.
    const auto find = [this](const HandPointer* hand) {
        return std::find_if(pointers_->begin(), pointers_->end(), [&](const Pointer& p) { return p.hand == hand; });
    };
    for (HandPointer* hand : EnabledComponents<HandPointer>::All())
        if (find(hand) == pointers_->end()) pointers_->push_back({hand, PointerModule()});

    // The camera looks along the ray, so the ray passes through the middle of its view: (960, 540)
    // on a 1920 by 1080 screen.
    const Vector2 centre(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f);
    // Handlers may disable this module, its event system or a hand: walk handles, and take each
    // pointer's state out of the list while its events run.
    std::vector<Ref<HandPointer>> hands;
    for (const Pointer& pointer : pointers) hands.push_back(pointer.hand);
    for (const auto& hand : hands) {
        const auto entry = find(hand.Get());
        if (entry == pointers_->end() || !hand || !hand->IsActiveAndEnabled() || !system) continue;
        const Ray ray = hand->GetRay();
        // All hands share this camera, so it must be posed for this hand before Process runs.
        PointerCamera().GetTransform().SetPositionAndRotation(ray.origin, Quaternion::LookRotation(ray.direction));
        const ButtonState& select = hand->SelectButton();
        // A collider in front of the canvases hides them from this hand.
        RaycastHit blocker;
        // With maxDistance 10 and a collider at 3 m, the UI is searched up to 3 m; with no
        // collider, infinity leaves the limit at 10.
        const float blocked = hand->RaycastPhysics(blocker) ? blocker.distance : std::numeric_limits<float>::infinity();
        PointerModule::Frame frame;
        frame.position = centre;
        frame.pressed = select.WasPressedThisFrame();
        frame.released = select.WasReleasedThisFrame();
        frame.maxDistance = std::min(hand->maxDistance, blocked);
        // Reads the entry's press data, so it has to come before the module is moved out of the
        // entry.
        frame.seenAt = SeenFromTheHead(ray, entry->module.Data(), hand->maxDistance);
        PointerModule module = std::move(entry->module);
        module.Process(*system, frame);
        const RaycastResult& uiHit = module.Data().pointerCurrentRaycast;
        // Copied out now, because uiHit refers into module, which is moved below. No UI hit gives
        // infinity, which hides no object.
        const float uiDistance = uiHit.IsValid() ? uiHit.distance : std::numeric_limits<float>::infinity();
        // The state goes back only if the hand is still listed and this module still runs;
        // otherwise its hover and press end here, since ReleaseAll could not reach the state while
        // it was out of the list.
        if (const auto back = find(hand.Get()); back != pointers_->end() && IsActiveAndEnabled())
            back->module = std::move(module);
        else
            module.Release();
        // And the UI in front hides the objects behind it.
        if (hand && hand->IsActiveAndEnabled()) hand->Process(uiDistance);
    }
}

void HandUiInputModule::ReleaseAll() {
    // Taken into a local first, so that a handler run by Release that comes back here finds an
    // empty list.
    std::vector<Pointer> pointers = std::move(*pointers_);
    pointers_->clear();
    for (Pointer& pointer : pointers) pointer.module.Release();
}

void HandUiInputModule::OnDisable() { ReleaseAll(); }

}  // namespace Engine

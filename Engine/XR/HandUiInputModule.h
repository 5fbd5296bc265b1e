#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/PointerModule.h"

namespace Engine {

class Camera;
class HandPointer;

// The hand-interaction package's UI input module, on the event system's object: the hand pointers'
// rays drive the world-space UI.
//
// Every frame (Update) it poses its pointer camera (a disabled, untagged camera on a child object,
// "Hand UI Pointer Camera") at each enabled hand pointer in turn, looking along its ray, and runs
// that pointer's sequence of UI events (PointerModule) at the camera's centre, with the hand's select
// button as the press and hits beyond the pointer's maxDistance left out. For that it first makes
// the pointer camera the event camera of every enabled canvas whose root canvas is in world space.
// It runs each hand pointer's own frame too (HandPointer), so that one press acts on one thing: the
// nearer of the pointer's UI hit and its collider hit.
//
// The process-wide switch SetPointerCameraAssignmentSuspended(true) stops that assignment for
// whoever else drives the canvases with a camera of their own (a desktop mouse controller): while it
// is on, the canvases keep the event cameras others give them and the hands do not drive the UI
// (a hand's hover, press and drag end at once, as when the module is disabled).
class HandUiInputModule : public Component {
public:
    static constexpr bool AllowMultiple = false;
    using RequiredComponents = ComponentList<EventSystem>;
    using EnabledLists = ComponentList<HandUiInputModule>;

    static void SetPointerCameraAssignmentSuspended(bool suspended);
    static bool IsPointerCameraAssignmentSuspended();
    // Whether an enabled module on an active, enabled event system drives the hand pointers now (not
    // while the switch above is on).
    static bool DrivesHands();

    // The scene's event system (the first one, inactive ones included); when it has none, a new
    // object "EventSystem" with an event system and this module.
    static EventSystem& EnsureEventSystem();

    // Made on first use.
    Camera& PointerCamera();

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Pointer {
        Ref<HandPointer> hand;
        PointerModule module;
    };
    bool Drives() const;
    void AssignPointerCamera();
    void ReleaseAll();

    Transient<Ref<Camera>> camera_;
    Transient<std::vector<Pointer>> pointers_;
};

}  // namespace Engine

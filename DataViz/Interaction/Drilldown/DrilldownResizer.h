#pragma once

#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Plane.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Core/Transform.h"

namespace Engine {
class Grabbable;
class Hand;
}  // namespace Engine

namespace DataViz::Interaction {

class DrilldownPanel;

// The drill-down panel's one grab handle at its outer edge. Taken in a hand or dragged with the left
// mouse button, it swings the panel about its hinge and widens or narrows it so that the outer edge
// follows the handle (width and yaw clamped by the panel). It is a resize marker without an owner
// (edge 2), so the stage's bars and the desktop selection leave it alone; it never sets the bars'
// IsDragging. A mouse drag moves it on a plane facing the camera fixed where it was pressed, keeping
// its offset from the pressed point, at the height it was taken; no mouse drag starts while a hand
// holds it, and a drag ends when the button is let go, the mouse goes away, or the panel hides.
class DrilldownResizer final : public Engine::Component {
public:
    static constexpr bool AllowMultiple = false;
    static constexpr float HandleThickness = 0.08f;
    // Between the panel's outer edge and the handle, in metres of the world, so that nothing at the
    // panel's edge (its header's title) runs into the handle.
    static constexpr float HandleGap = 0.02f;
    static constexpr Engine::Color HandleColor{0.2f, 0.9f, 1.0f, 1.0f};
    static constexpr float MouseRayLength = 200;

    // Authored: the handle to use; also receives the one found or built.
    Engine::Ref<Visualization::VisualizationResizeHandle> authoredHandle;

    // The owner's resizer (added when missing) with its handle placed; none without an owner.
    static DrilldownResizer* Attach(DrilldownPanel* owner, Visualization::VisualizationResizeHandle* preferredHandle = nullptr);

    // The handle HandleOffset past the panel's outer edge, as tall as the panel and 0.08 m thick in
    // the world; nothing while it is in use.
    void SyncHandle();
    // A request to hide while the handle is in use is ignored.
    void SetHandleVisible(bool visible);
    // The panel's width and yaw from a handle at world point p.
    void ApplyHandleWorldPosition(Engine::Vector3 p);
    // From the panel's outer edge to the handle's centre, in panel units: half the handle and the gap
    // at their world size, however the panel is scaled.
    float HandleOffset() const;

    Visualization::VisualizationResizeHandle* Handle() const { return handle->Get(); }
    DrilldownPanel* Panel() const { return panel->Get(); }
    bool IsMouseDragging() const { return *dragging; }
    bool IsHandHeld() const { return *handHeld; }
    // Mouse-dragged, hand-held, or held or being taken by its grabbable.
    bool IsActivelyDragged() const;

    void OnBeforeGrab(Engine::Hand& hand, Engine::Grabbable& grabbable);
    void OnGrabbed(Engine::Hand& hand, Engine::Grabbable& grabbable);
    void OnReleased(Engine::Hand& hand, Engine::Grabbable& grabbable);

protected:
    void Update() override;
    void LateUpdate() override;
    // Also when the panel hides: a mouse drag under way ends and the handle goes home.
    void OnDisable() override;

private:
    void EnsureHandle();
    void BindHandle(Visualization::VisualizationResizeHandle& bound);
    void BeginDrag(Engine::Vector3 pressPoint);
    void UpdateDrag();
    void EndDrag();

    Engine::Transient<Engine::Ref<DrilldownPanel>> panel;
    Engine::Transient<Engine::Ref<Visualization::VisualizationResizeHandle>> handle;
    Engine::Transient<bool> builtInCode;
    Engine::Transient<bool> dragging;
    Engine::Transient<bool> handHeld;
    Engine::Transient<float> dragLockedY;
    Engine::Transient<Engine::Plane> dragPlane;
    Engine::Transient<Engine::Vector3> dragGrabOffset;
    Engine::Transient<Engine::Vector3> lastDragWorld;
    Engine::Transient<Engine::Ref<Engine::Transform>> dragOriginalParent;
    Engine::Subscription beforeGrab;
    Engine::Subscription grabbed;
    Engine::Subscription released;
};

}  // namespace DataViz::Interaction

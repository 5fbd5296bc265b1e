#pragma once

#include <array>
#include <functional>
#include <vector>

#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Plane.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/Hand.h"

namespace DataViz::Visualization {

// The stage's two vertical grab bars, just outside the left and right edges of its frame. Taking a
// bar in a hand, or dragging it with the mouse, re-poses the stage every frame so that its edge
// points stay under the bars: moved, turned about the vertical only and scaled uniformly (within
// MinAxisScale and MaxAxisScale). With alternateControls one hand moves and turns the stage without
// scaling it, and a plain mouse drag moves it. The bars show while a viewer's head or hand is near
// (with hysteresis), while one is in use, and while the desktop UI is driven. IsDragging tells the
// rest of the scene that a bar is in use.
//
// A mouse drag moves the bar on a plane facing the camera that is fixed where the bar was pressed,
// so a pointer held still holds the bar still whatever the camera's pitch; E and Q push the bar
// along the camera's horizontal forward, adding up. Runs after the stage (order -80) and before the
// desktop selection, so the press that takes a bar selects nothing.
class VisualizationResizer final : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -80;
    static constexpr bool AllowMultiple = false;

    static constexpr float MinAxisScale = 0.05f;
    static constexpr float MaxAxisScale = 25;
    // The bars' diameter in metres, whatever the stage's scale.
    static constexpr float HandleThickness = 0.08f;
    // Between the content's side and a bar's centre line, in stage units.
    static constexpr float HandleOutset = 0.04f;
    static constexpr float VrShowDistance = 1.2f;
    static constexpr float VrHideDistance = 1.55f;
    static constexpr Engine::Color HandleColor{0.2f, 0.9f, 1.0f, 1.0f};
    static constexpr Engine::Color HandleHotColor{1.0f, 0.92f, 0.25f, 1.0f};
    static constexpr float MouseRayLength = 200;
    // E and Q, metres per second.
    static constexpr float PushSpeed = 2.4f;
    // Unscaled seconds between two searches for the scene's hands.
    static constexpr double HandSearchInterval = 0.75;

    using PlacementCallback = std::function<void()>;

    // Authored.
    bool alternateControls = false;
    // Bars placed in the scene by hand; an empty slot receives the bar built for it.
    Engine::Ref<VisualizationResizeHandle> leftHandle;
    Engine::Ref<VisualizationResizeHandle> rightHandle;

    // The resizer on root's object (added when missing) around a fixed content box of localSize
    // (x and y used), rebuilt or refreshed; none without a root.
    static VisualizationResizer* AttachFixed(Engine::Transform* root, Engine::Vector3 localSize,
                                             PlacementCallback onPlacementChanged = {});
    // A bar of any resizer is mouse-dragged or held by a hand.
    static bool IsDragging();
    // The world box of the content below root, for fitting it (see Views::ContentBounds).
    static bool TryMeasureContentWorldBounds(const Engine::Transform* root, Engine::Bounds& worldBounds);

    // Only stored while a bar is in use.
    void SetFixedLocalSize(Engine::Vector3 localSize);
    // Edges from the fixed box (or from the measured content), the bars built or adopted and placed.
    // Nothing while a bar is in use.
    void Rebuild();
    // Bars not in use back on their edges, then their visibility.
    void SyncHandleVisuals();
    // Every captured label back to an undistorted world size.
    void FitText();
    void RefreshAfterPlacement();
    // Turns, scales and moves the stage so that its edge points sit under the two world points,
    // anchored at the bar in use; false (nothing changed) when the bars or the edges are less than
    // a centimetre apart horizontally.
    bool ApplyFromWorldEdges(Engine::Vector3 world0, Engine::Vector3 world1);

    VisualizationResizeHandle* Handle(int index) const;
    // A bar's edge point in the resizer object's local space.
    Engine::Vector3 LocalEdge(int index) const { return index == 1 ? *localEdge1 : *localEdge0; }
    float LocalBarHeight() const { return *localBarHeight; }
    bool HasBounds() const { return *hasBounds; }
    bool HandlesShown() const { return *handlesVisuallyShown; }
    bool IsMouseDragging() const { return *dragging && !*handHeld; }
    bool IsHandHeld() const { return *handHeld; }
    int DragEdge() const { return *dragEdge; }
    // The stand-in drawn upright for a hand-held bar; none before one was needed.
    Engine::SceneObject* HeldVisual(int index) const;

    // The bars' grabbables report here.
    void OnHandleBeforeGrab(Engine::Hand& hand, Engine::Grabbable& grabbable);
    void OnHandleGrabbed(Engine::Hand& hand, Engine::Grabbable& grabbable);
    void OnHandleReleased(Engine::Hand& hand, Engine::Grabbable& grabbable);
    // Every hand lets go of the bar, which then rests.
    void ForceRelease(VisualizationResizeHandle* bar);

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BarWiring {
        Engine::Subscription beforeGrab;
        Engine::Subscription grabbed;
        Engine::Subscription released;
    };

    // Construction.
    void ComputeFixedEdges();
    bool ComputeMeasuredEdges();
    void EnsureBars();
    VisualizationResizeHandle& BuildBar(int index);
    void ConfigureBar(VisualizationResizeHandle& bar, int index);
    void CaptureTextScales();
    Engine::Vector3 BarScale() const;
    Engine::Vector3 WorldEdge(int index) const;
    Engine::Vector3 BarPosition(int index) const;
    bool IsBarInHand(int index) const;
    bool IsBarInUse(int index) const;
    // The bar's index when it is one of this resizer's; -1 otherwise.
    int OwnIndexOf(const Engine::Grabbable& grabbable) const;
    void NotifyPlacementApplied();
    void SetDraggingFlags(bool on, bool byHand);

    // Hands.
    bool TryApplySingleHandHold();
    void ResetSingleHand();
    void ClearStuckState();

    // Visuals.
    void SyncHeldVisuals();
    void UpdateHeldVisual(int index, Engine::Vector3 worldScale, Engine::Quaternion upright);
    void HideHeldVisual(int index);
    bool IsHeldVisualActive(int index) const;
    void SetHandleHot(int index, bool hot);
    void UpdateHandleVisibility();
    float NearestViewerDistance() const;
    Engine::Quaternion UprightRotation() const;

    // The mouse.
    void BeginDrag(VisualizationResizeHandle& bar, Engine::Vector3 pressPoint);
    void UpdateDrag();
    void EndDrag();
    void AbandonDrag();
    bool MovesBothBars() const;

    Engine::Transient<std::array<Engine::Ref<VisualizationResizeHandle>, 2>> handles;
    Engine::Transient<std::array<bool, 2>> builtInCode;
    Engine::Transient<std::array<Engine::Ref<Engine::Grabbable>, 2>> wiredGrabbables;
    Engine::Transient<std::array<BarWiring, 2>> wiring;
    Engine::Transient<Engine::Vector3> localEdge0;
    Engine::Transient<Engine::Vector3> localEdge1;
    Engine::Transient<float> localBarHeight{1.0f};
    Engine::Transient<bool> hasBounds;
    Engine::Transient<bool> useFixedBounds;
    Engine::Transient<Engine::Vector3> fixedLocalSize{Engine::Vector3{1.2f, 0.85f, 0.5f}};
    Engine::Transient<bool> dragging;
    Engine::Transient<bool> handHeld;
    Engine::Transient<int> dragEdge;
    Engine::Transient<bool> handlesVisuallyShown{true};

    // A mouse drag: the plane is fixed at the press, the bar keeps its offset from the pressed
    // point, and E and Q add up in pushOffset.
    Engine::Transient<Engine::Ref<Engine::Transform>> dragOriginalParent;
    Engine::Transient<Engine::Plane> dragPlane;
    Engine::Transient<Engine::Vector3> dragGrabOffset;
    Engine::Transient<Engine::Vector3> dragPointerWorld;
    Engine::Transient<Engine::Vector3> pushOffset;
    Engine::Transient<Engine::Vector3> lastDragWorld;
    Engine::Transient<float> dragLockedY;

    // One hand in the alternate mode.
    Engine::Transient<int> singleIndex{-1};
    Engine::Transient<Engine::Ref<Engine::Hand>> singleHand;
    Engine::Transient<Engine::Vector3> singleHandAxisLocal;
    Engine::Transient<Engine::Vector3> singleRefHorizontal;
    Engine::Transient<Engine::Vector3> singleHandlePos0;
    Engine::Transient<Engine::Vector3> singleStagePos0;
    Engine::Transient<Engine::Quaternion> singleStageRot0;
    Engine::Transient<float> singleYawDelta;

    Engine::Transient<std::array<Engine::Ref<Engine::SceneObject>, 2>> heldVisuals;
    Engine::Transient<Engine::MaterialPropertyBlock> heldBlock;
    Engine::Transient<Engine::Ref<Views::VisualizationBase>> view;
    Engine::Transient<PlacementCallback> placementChanged;
    struct TextScale {
        Engine::Ref<Engine::Transform> transform;
        Engine::Vector3 scale;
    };
    Engine::Transient<std::vector<TextScale>> textOriginalScales;
};

}  // namespace DataViz::Visualization

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Engine/Core/Transform.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/UI/LayoutParts.h"

namespace Engine {

class Camera;

// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors.
//
// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right).
// The rectangle's size is the distance between the anchors plus sizeDelta; its pivot (a fraction of
// its own rectangle) stands at anchoredPosition from the anchors' reference point (the point
// between the two anchors that the pivot picks). A parent without a rectangle counts as an empty
// rectangle at its origin, so there anchoredPosition is the local position.
//
// The local x and y follow from these values: they are recomputed whenever a value here changes,
// down the rectangle children whenever this rectangle's size or pivot changes, and when the parent
// changes or a child arrives (a clone keeping its local layout takes the same anchored position in
// its new parent). Moving the transform directly (SetLocalPosition, SetPosition, re-parenting that
// keeps the world pose) is taken as a new anchoredPosition. Local z, rotation and scale are the
// transform's own.
//
// Replaces an object's Transform: `object.AddComponent<RectTransform>()` keeps the local pose.
// Non-finite values are treated as 0 (with one warning per object); an inverted rectangle (size
// below 0) counts as empty.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    // A new rectangle under a layout group is one more child for it to lay out.
    RectTransform();
    RectTransform(const RectTransform&) = default;
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to
    // the upper-right anchor. Setting one keeps the other corner in place.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in this transform's local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    // The rectangle the anchors refer to: the parent's, or an empty one at the parent's origin.
    Rect GetParentRect() const;

    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const { corners = GetWorldCorners(); }
    std::array<Vector3, 4> GetLocalCorners() const;

    // The size along one axis becomes size (0 for a negative or non-finite one, with a warning),
    // keeping the anchors and the pivot's position.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this axis to one edge of the parent and sets the size and the distance from that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Where the ray meets this rectangle's plane, in local coordinates; none when the ray runs
    // parallel to the plane or the plane lies behind it.
    std::optional<Vector2> RayToLocalPoint(const Ray& ray) const;
    // Whether the ray meets the plane inside the rectangle. margins (left, bottom, right, top)
    // move the edges inward when positive and outward when negative.
    bool ContainsRay(const Ray& ray, Vector4 margins = Vector4::Zero) const;
    // The same for the ray from the camera through the screen point (pixels from the bottom-left).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera& camera, Vector4 margins = Vector4::Zero) const;

    // Takes up direct moves and a new parent now, for this rectangle and every rectangle below it.
    // Reading values and laying out do this on their own.
    void Refresh();
    // After a layout: derives the local positions of the rectangles it set, and of those in a
    // rectangle whose size it changed, on down while the rectangles change; the rest stands where it
    // was placed.
    void RefreshChanged();

    // The object's rectangle transform, or none.
    static RectTransform* Of(const SceneObject& object);
    // The object's layout components, for the layouts.
    const LayoutParts::Parts& GetLayoutParts() const { return layoutParts_.Of(GetSceneObject()); }

protected:
    void OnTransformParentChanged() override { Sync(); }
    void OnTransformChildrenChanged() override;
    void OnTransformChildStateChanged() override;

private:
    friend class LayoutRebuilder;

    // While a layout runs, values change many times over: local positions are derived once at its end.
    class DeferSync {
    public:
        DeferSync() { ++Depth(); }
        ~DeferSync() { --Depth(); }
        DeferSync(const DeferSync&) = delete;
        DeferSync& operator=(const DeferSync&) = delete;
        static bool Active() { return Depth() > 0; }

    private:
        static int& Depth();
    };

    // What a layout reads of this rectangle, to tell whether a setter changed it.
    struct LayoutInputs {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs GetLayoutInputs() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }
    // Marks the layout this rectangle feeds when its values differ from before (not from inside a
    // layout, which sets them itself).
    void MarkLayoutIfChanged(const LayoutInputs& before) const;
    void SetOffsets(Vector2 min, Vector2 max);
    // After a value changed: this local position, and those below when the rectangle changed.
    void Changed(bool rectangle) const;
    void Sync() const { SyncWithin(GetParentRect()); }
    void SyncWithin(const Rect& parent) const;
    // Sync from the topmost rectangle above down to this one, so world values are current.
    void SyncChain() const;
    // Every rectangle below, top down, handing each its parent's rectangle.
    void SyncBelow(const Rect& own) const;
    // What a layout left unplaced below, given this rectangle: the children (all of them when own is
    // not the rectangle they were placed in, else those it set), and the same below each child.
    void PlaceChildren(const Rect& own) const;
    // A value was set while a layout runs: this rectangle waits to be placed, and its parents know.
    void MarkSyncPending() const;
    // After a child came or went: the children not yet placed in this rectangle, which are the last
    // ones (a child comes as the last one), and the rectangles below such a child only when its own
    // rectangle is not the one they were placed in (a clone's were placed in its original's). Every
    // other child was placed when it came, moved or was resized, so a list that grows or shrinks one
    // child at a time stays linear.
    void SyncChildren() const;
    Rect RectWithin(const Rect& parent) const;
    Vector2 AnchorReference(const Rect& parent) const;
    Vector2 Sanitized(Vector2 value) const;
    float Sanitized(float value, bool allowNegative) const;

    // Ordered by size, the flags together, so that no padding comes between them.
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    // The local x and y last derived from the values above: a local position that differs was moved
    // directly.
    mutable Vector2 applied_;
    // The size last derived: a sync that finds another one marks the layout (a parent was resized).
    mutable Transient<Vector2> knownSize_;
    // The rectangle the rectangles below were last placed in, once they were; a clone takes it over
    // with its copies of them.
    mutable Rect childrenPlacedIn_;
    mutable Vector2 settledSize_;
    mutable bool warned_ = false;
    // Placed in its parent's rectangle at least once since it came there; a clone has not been.
    mutable Transient<bool> placed_;
    // A layout set its values and it was not placed since; one below it was.
    mutable Transient<bool> syncPending_;
    mutable Transient<bool> syncBelow_;
    mutable bool childrenPlaced_ = false;
    // Its layout is marked for the frame's layout phase, when it is a layout root (LayoutRebuilder).
    Transient<bool> layoutPending_;
    Transient<bool> laidOut_;
    // Its insides stand as laid out at this size (settledSize_) and nothing in it or above it was
    // marked since: a layout passing by leaves them as they are (LayoutRebuilder::MarkSettled).
    mutable Transient<bool> layoutSettled_;
    // The count of layout changes when it was last laid out as a root, once laidOut_ (LayoutRebuilder).
    Transient<std::uint64_t> laidOutAt_;
    LayoutParts layoutParts_;
};

}  // namespace Engine

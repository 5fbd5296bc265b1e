#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Plane.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/GraphicRegistry.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/SafeValue.h"

namespace Engine {

namespace {

const RectTransform* RectOf(const SceneObject* object) { return object != nullptr ? RectTransform::Of(*object) : nullptr; }

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform::RectTransform() : Transform(Rectangle{}) {
    const SceneObject* object = Detail::ComponentFactory::ConstructingOwner();
    if (const RectTransform* parent = object != nullptr ? RectOf(object->GetParent()) : nullptr)
        LayoutRebuilder::MarkChildrenChanged(*parent);
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    Transform& transform = object.GetTransform();
    return transform.IsRectTransform() ? static_cast<RectTransform*>(&transform) : nullptr;
}

int& RectTransform::DeferSync::Depth() {
    // One count shared by all rectangles: nested scopes add up, and setters place rectangles again
    // only once the outermost has ended.
    static int depth = 0;
    return depth;
}

// Positions and sizes share warned_, so a rectangle that has warned about one stays silent about
// the other.
float RectTransform::Sanitized(float value, bool allowNegative) const {
    return allowNegative ? SafeValue::Finite(value, *this, warned_, "a rectangle value")
                         : SafeValue::Size(value, *this, warned_, "a rectangle size");
}

Vector2 RectTransform::Sanitized(Vector2 value) const { return {Sanitized(value.x, true), Sanitized(value.y, true)}; }

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::Changed(bool rectangle) const {
    if (DeferSync::Active()) {
        MarkSyncPending();
        return;
    }
    const Rect parent = GetParentRect();
    SyncWithin(parent);
    if (rectangle) SyncBelow(RectWithin(parent));
}

// The anchored position is not among the inputs, so merely moving a rectangle marks nothing here.
void RectTransform::MarkLayoutIfChanged(const LayoutInputs& before) const {
    if (!DeferSync::Active() && !(GetLayoutInputs() == before)) LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // A pending direct move must be read against the old anchors. In a parent spanning -100 to
    // 100, an element with anchors at 0.5 moved to x = 30 has anchored x 30; read after the
    // anchors became 0, the same move would give 130.
    if (!DeferSync::Active()) Sync();
    const LayoutInputs before = GetLayoutInputs();
    anchorMin_ = Sanitized(min);
    anchorMax_ = Sanitized(max);
    Changed(true);
    MarkLayoutIfChanged(before);
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (!DeferSync::Active()) Sync();
    const LayoutInputs before = GetLayoutInputs();
    pivot_ = Sanitized(pivot);
    Changed(true);
    MarkLayoutIfChanged(before);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (!DeferSync::Active()) Sync();
    const LayoutInputs before = GetLayoutInputs();
    // Negative values are kept, since they shrink a stretched rectangle: with anchors 0 and 1 in a
    // parent 200 wide, -20 gives a width of 180.
    sizeDelta_ = Sanitized(sizeDelta);
    Changed(true);
    MarkLayoutIfChanged(before);
}

Vector2 RectTransform::GetAnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Left pending, a direct move would be found by Changed and would overwrite the position set
    // below.
    if (!DeferSync::Active()) Sync();
    anchoredPosition_ = Sanitized(position);
    Changed(false);
}

// With sizeDelta 100, pivot 0.5 and anchored position 30, the offsets are -20 and 80.
Vector2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) { SetOffsets(Sanitized(offset), GetOffsetMax()); }

void RectTransform::SetOffsetMax(Vector2 offset) { SetOffsets(GetOffsetMin(), Sanitized(offset)); }

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // No sync is needed first: both callers read the opposite offset, which goes through
    // GetAnchoredPosition and syncs.
    const LayoutInputs before = GetLayoutInputs();
    sizeDelta_ = max - min;
    // The inverse of the offset getters: offsets -20 and 80 with pivot 0.5 give sizeDelta 100 and
    // position -20 + 50 = 30.
    anchoredPosition_ = min + Vector2::Scale(sizeDelta_, pivot_);
    Changed(true);
    MarkLayoutIfChanged(before);
}

Rect RectTransform::GetParentRect() const {
    const RectTransform* parent = RectOf(GetSceneObject().GetParent());
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const { return RectWithin(GetParentRect()); }

// Rectangles are worked out in double and kept within the safe values' limit: anchors and pivots
// far outside [0, 1] times large sizes would overflow a float.
Rect RectTransform::RectWithin(const Rect& parent) const {
    const auto axis = [&](float parentSize, float min, float max, float delta, float pivot, float& at, float& size) {
        size = std::max(0.0f, SafeValue::Bounded(double(parentSize) * (double(max) - double(min)) + delta));
        at = SafeValue::Bounded(-double(pivot) * size);
    };
    Rect rect;
    axis(parent.width, anchorMin_.x, anchorMax_.x, sizeDelta_.x, pivot_.x, rect.x, rect.width);
    axis(parent.height, anchorMin_.y, anchorMax_.y, sizeDelta_.y, pivot_.y, rect.y, rect.height);
    return rect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect rect = GetRect();
    return {Vector3(rect.Min().x, rect.Min().y, 0), Vector3(rect.Min().x, rect.Max().y, 0),
            Vector3(rect.Max().x, rect.Max().y, 0), Vector3(rect.Max().x, rect.Min().y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The matrix includes the local position of each ancestor, so one stale parent would shift all
    // four corners.
    SyncChain();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = GetLocalToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = axis == Axis::Horizontal ? 0 : 1;
    size = Sanitized(size, false);
    if (!DeferSync::Active()) Sync();
    const LayoutInputs before = GetLayoutInputs();
    const float span = At(anchorMax_, a) - At(anchorMin_, a);
    // Anchored at a point along the axis, the size is the size delta: no walk up for the parent's
    // size (a grid sets thousands of cells' widths this way).
    if (span == 0.0f) {
        At(sizeDelta_, a) = size;
    } else {
        Vector2 parentSize = GetParentRect().Size();
        At(sizeDelta_, a) = size - At(parentSize, a) * span;
    }
    Changed(true);
    MarkLayoutIfChanged(before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    inset = Sanitized(inset, true);
    size = Sanitized(size, false);
    if (!DeferSync::Active()) Sync();
    const LayoutInputs before = GetLayoutInputs();
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // With both anchors on the same edge they span nothing, so sizeDelta is the whole size.
    At(anchorMin_, a) = anchor;
    At(anchorMax_, a) = anchor;
    At(sizeDelta_, a) = size;
    const float pivot = a == 0 ? pivot_.x : pivot_.y;
    // The position is that of the pivot, measured from the edge. Inset 10, size 50 and pivot 0.5
    // give 35 from the left, covering 10 to 60, and -35 from the right, covering -60 to -10.
    At(anchoredPosition_, a) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Changed(true);
    MarkLayoutIfChanged(before);
}

std::optional<Vector2> RectTransform::RayToLocalPoint(const Ray& ray) const {
    SyncChain();
    // A zero or non-finite direction cannot give a usable meeting point.
    if (!ray.direction.IsFinite() || ray.direction.SqrMagnitude() == 0) return std::nullopt;
    const Plane plane(GetRotation() * Vector3::Back, GetPosition());
    float enter = 0;
    if (!plane.Raycast(ray, enter)) {
        // A ray that starts in the plane meets it at its origin.
        if (enter != 0 || std::abs(plane.GetDistanceToPoint(ray.origin)) > 1e-6f) return std::nullopt;
    }
    const Vector3 local = InverseTransformPoint(ray.GetPoint(enter));
    return Vector2(local.x, local.y);
}

bool RectTransform::ContainsRay(const Ray& ray, Vector4 margins) const {
    const std::optional<Vector2> point = RayToLocalPoint(ray);
    if (!point) return false;
    const Rect rect = GetRect();
    // The edges count as inside. For a rectangle from -50 to 50, a left margin of 10 accepts x
    // from -40, and one of -10 from -60.
    return point->x >= rect.Min().x + margins.x && point->x <= rect.Max().x - margins.z &&
           point->y >= rect.Min().y + margins.y && point->y <= rect.Max().y - margins.w;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera& camera, Vector4 margins) const {
    return ContainsRay(camera.ScreenPointToRay(screenPoint), margins);
}

void RectTransform::OnTransformChildrenChanged() {
    SyncChildren();
    GraphicRegistry::MarkChanged(GetSceneObject());
    LayoutRebuilder::MarkChildrenChanged(*this);
}

void RectTransform::OnTransformChildStateChanged() { LayoutRebuilder::MarkChildrenChanged(*this); }

// Does not look at DeferSync, so unlike Changed it also places rectangles while one is alive.
void RectTransform::Refresh() {
    const Rect parent = GetParentRect();
    SyncWithin(parent);
    SyncBelow(RectWithin(parent));
}

void RectTransform::RefreshChanged() {
    const Rect parent = GetParentRect();
    SyncWithin(parent);
    PlaceChildren(RectWithin(parent));
}

void RectTransform::MarkSyncPending() const {
    *syncPending_ = true;
    for (const RectTransform* above = RectOf(GetSceneObject().GetParent()); above != nullptr && !*above->syncBelow_;
         above = RectOf(above->GetSceneObject().GetParent()))
        *above->syncBelow_ = true;
}

// Below a child whose rectangle stays what its children were placed in, only what a layout set
// needs placing: a list resized around rows of the same size leaves the rows' insides standing.
void RectTransform::PlaceChildren(const Rect& own) const {
    const bool moved = !childrenPlaced_ || childrenPlacedIn_ != own;
    if (!moved && !*syncBelow_) return;
    childrenPlacedIn_ = own;
    childrenPlaced_ = true;
    *syncBelow_ = false;
    const SceneObject& object = GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        const SceneObject& childObject = object.GetChild(i);
        const RectTransform* child = childObject.IsDestroyRequested() ? nullptr : RectOf(&childObject);
        if (child == nullptr) continue;
        if (moved || *child->syncPending_) child->SyncWithin(own);
        const Rect placed = child->RectWithin(own);
        if (*child->syncBelow_ || !child->childrenPlaced_ || child->childrenPlacedIn_ != placed) child->PlaceChildren(placed);
    }
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const auto axis = [](float parentMin, float parentSize, float anchorMin, float anchorMax, float pivot) {
        const double min = double(parentMin) + double(parentSize) * anchorMin;
        const double max = double(parentMin) + double(parentSize) * anchorMax;
        return SafeValue::Bounded(min + (max - min) * pivot);
    };
    return {axis(parent.Min().x, parent.width, anchorMin_.x, anchorMax_.x, pivot_.x),
            axis(parent.Min().y, parent.height, anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::SyncWithin(const Rect& parent) const {
    // Reconciling the derived local position is not a change of this transform's values.
    auto& self = const_cast<RectTransform&>(*this);
    const Vector3 local = GetLocalPosition();
    const Vector2 reference = AnchorReference(parent);
    if (local.x != applied_.x || local.y != applied_.y) anchoredPosition_ = Sanitized(Vector2(local) - reference);
    const Vector2 wanted = reference + anchoredPosition_;
    if (wanted.x != local.x || wanted.y != local.y) self.SetLocalPosition({wanted.x, wanted.y, local.z});
    applied_ = wanted;
    *placed_ = true;
    *syncPending_ = false;
    if (const Vector2 size = RectWithin(parent).Size(); !(size == *knownSize_)) {
        *knownSize_ = size;
        LayoutRebuilder::MarkLayoutForRebuild(*this);
    }
}

void RectTransform::SyncChain() const {
    // The climb ends at the first parent without a rectangle.
    if (const RectTransform* parent = RectOf(GetSceneObject().GetParent())) parent->SyncChain();
    Sync();
}

void RectTransform::SyncBelow(const Rect& own) const {
    childrenPlacedIn_ = own;
    childrenPlaced_ = true;
    *syncBelow_ = false;
    const SceneObject& object = GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        const SceneObject& childObject = object.GetChild(i);
        // One that goes at the frame's end is no longer placed (nor laid out).
        if (childObject.IsDestroyRequested()) continue;
        if (const RectTransform* child = RectOf(&childObject)) {
            child->SyncWithin(own);
            child->SyncBelow(child->RectWithin(own));
        }
    }
}

void RectTransform::SyncChildren() const {
    const SceneObject& object = GetSceneObject();
    // Worked out up the chain only when a child is to be placed: one that left needs none.
    std::optional<Rect> own;
    for (std::size_t i = object.GetChildCount(); i-- > 0;) {
        const RectTransform* child = RectOf(&object.GetChild(i));
        if (child == nullptr) continue;
        if (*child->placed_) break;
        if (!own) own = GetRect();
        child->SyncWithin(*own);
        const Rect placed = child->RectWithin(*own);
        if (!child->childrenPlaced_ || child->childrenPlacedIn_ != placed) child->SyncBelow(placed);
    }
}

}  // namespace Engine

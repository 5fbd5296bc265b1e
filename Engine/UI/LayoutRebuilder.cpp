#include "Engine/UI/LayoutRebuilder.h"

#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutHash.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

using Parts = LayoutParts::Parts;

bool Takes(const SceneObject& object) {
    return object.IsActiveInHierarchy() && !object.IsDestroyRequested() && !object.IsTearingDown();
}

bool HasGroup(const Parts& parts) { return parts.group != nullptr && parts.group->IsEnabled(); }

bool HasController(const Parts& parts) {
    for (const auto& entry : parts.controllers)
        if (entry.component->IsEnabled()) return true;
    return false;
}

// Sizes bottom-up: the children of a group first, then the object's own elements.
void CalculateInputs(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!Takes(object)) return;
    const Parts& parts = rect.GetLayoutParts();
    if (HasGroup(parts)) {
        for (std::size_t i = 0; i < object.GetChildCount(); ++i)
            if (const RectTransform* child = RectTransform::Of(object.GetChild(i))) CalculateInputs(*child, axis);
    }
    for (const auto& entry : parts.elements) {
        if (!entry.component->IsEnabled()) continue;
        if (axis == 0)
            entry.part->CalculateLayoutInputHorizontal();
        else
            entry.part->CalculateLayoutInputVertical();
    }
}

// Rectangles top-down: a fitter sets the object's own rectangle before its group places the
// children, whose controllers run next.
void Control(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!Takes(object)) return;
    const Parts& parts = rect.GetLayoutParts();
    if (!HasController(parts)) return;
    for (const auto& entry : parts.controllers) {
        if (!entry.component->IsEnabled()) continue;
        if (axis == 0)
            entry.part->SetLayoutHorizontal();
        else
            entry.part->SetLayoutVertical();
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const RectTransform* child = RectTransform::Of(object.GetChild(i))) Control(*child, axis);
}

}  // namespace

// What the layout from this object down is computed from, in the order the rebuild reads it.
void LayoutRebuilder::Hash(const RectTransform& rect, const Rect& parentRect, LayoutHash& hash) {
    const SceneObject& object = rect.GetSceneObject();
    hash.AddAll(object.GetInstanceId(), object.IsActiveSelf(), object.IsDestroyRequested(),
                static_cast<int>(object.GetChildCount()));
    if (!Takes(object)) return;
    const Rect own = rect.RectWithin(parentRect);
    hash.AddAll(rect.anchorMin_.x, rect.anchorMin_.y, rect.anchorMax_.x, rect.anchorMax_.y, rect.pivot_.x, rect.pivot_.y,
                rect.sizeDelta_.x, rect.sizeDelta_.y, own.width, own.height);
    const Parts& parts = rect.GetLayoutParts();
    for (const auto& entry : parts.inputs) {
        hash.Add(entry.component->IsEnabled());
        entry.part->HashLayoutInputs(hash);
    }
    if (!HasGroup(parts) && !HasController(parts)) return;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const RectTransform* child = RectTransform::Of(object.GetChild(i))) Hash(*child, own, hash);
}

// Every active object under rect (rect included) with a layout group or fitter that no group above
// lays out; also takes up every rectangle's direct moves on the way, top down.
void LayoutRebuilder::FindRoots(RectTransform& rect, const Rect& parentRect, bool parentHasGroup, std::vector<Root>& roots) {
    const SceneObject& object = rect.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return;
    rect.SyncWithin(parentRect);
    const Parts& parts = rect.GetLayoutParts();
    const bool hasGroup = HasGroup(parts);
    if (!parentHasGroup && (hasGroup || HasController(parts))) roots.push_back({&rect, parentRect});
    const Rect own = rect.RectWithin(parentRect);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (RectTransform* child = RectTransform::Of(object.GetChild(i))) FindRoots(*child, own, hasGroup, roots);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    {
        const RectTransform::DeferSync defer;
        CalculateInputs(root, 0);
        Control(root, 0);
        CalculateInputs(root, 1);
        Control(root, 1);
    }
    root.Refresh();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    root.Refresh();
    Rebuild(root);
}

void LayoutRebuilder::UpdatePendingLayout(Canvas& canvas) {
    std::vector<Root> roots;
    RectTransform& rect = canvas.GetRectTransform();
    FindRoots(rect, rect.GetParentRect(), false, roots);
    const auto signature = [&roots] {
        LayoutHash hash;
        for (const Root& root : roots) Hash(*root.rect, root.parentRect, hash);
        return hash.Value();
    };
    if (signature() == *canvas.layoutSignature_) return;
    for (const Root& root : roots) Rebuild(*root.rect);
    canvas.layoutSignature_ = signature();
}

}  // namespace Engine

#include "Engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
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

// The objects with an enabled layout group or fitter that no group above lays out, parents before
// their children (a layout above may resize a root below it).
std::vector<RectTransform*> LayoutRebuilder::FindRoots() {
    std::vector<std::pair<int, RectTransform*>> roots;
    for (ILayoutController* controller : EnabledComponents<ILayoutController>::All()) {
        const SceneObject& object = dynamic_cast<Component*>(controller)->GetSceneObject();
        const SceneObject* parent = object.GetParent();
        const RectTransform* parentRect = parent != nullptr ? RectTransform::Of(*parent) : nullptr;
        if (parentRect != nullptr && HasGroup(parentRect->GetLayoutParts())) continue;
        RectTransform* rect = RectTransform::Of(object);
        if (rect == nullptr) continue;
        int depth = 0;
        for (const SceneObject* above = parent; above != nullptr; above = above->GetParent()) ++depth;
        roots.emplace_back(depth, rect);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RectTransform*> unique;
    for (const auto& [depth, rect] : roots)
        if (std::find(unique.begin(), unique.end(), rect) == unique.end()) unique.push_back(rect);
    return unique;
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

void LayoutRebuilder::UpdatePendingLayouts() {
    for (RectTransform* root : FindRoots()) {
        LayoutHash before;
        Hash(*root, root->GetParentRect(), before);
        if (before.Value() == *root->layoutSignature_) continue;
        Rebuild(*root);
        LayoutHash after;
        Hash(*root, root->GetParentRect(), after);
        *root->layoutSignature_ = after.Value();
    }
}

}  // namespace Engine

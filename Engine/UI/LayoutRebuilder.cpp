#include "Engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

using Parts = LayoutParts::Parts;

// A layout laying out a root lays out more than one level below it only when a root sits under a
// laid-out child; a few rounds cover that, what is left waits for the next frame.
constexpr int MaxRounds = 8;

bool Takes(const SceneObject& object) {
    return object.IsActiveInHierarchy() && !object.IsDestroyRequested() && !object.IsTearingDown();
}

// The child's rectangle when it takes part in layouts: its flags are read before its transform.
const RectTransform* TakingRect(const SceneObject& child) { return Takes(child) ? RectTransform::Of(child) : nullptr; }

bool HasGroup(const Parts& parts) { return parts.Group() != nullptr && parts.Group()->IsEnabled(); }

bool HasController(const Parts& parts) {
    for (const auto& entry : parts.Controllers())
        if (entry.component->IsEnabled()) return true;
    return false;
}

// A marked root: its liveness is checked before it is laid out.
struct Marked {
    RectTransform* root;
    Liveness liveness;
};

std::vector<Marked>& Pending() {
    static std::vector<Marked> pending;
    return pending;
}

// Goes up with every change that a layout reads (every mark but a layout's own): a layout laid out
// since the last one needs no laying out again.
std::uint64_t& LayoutChanges() {
    static std::uint64_t changes = 0;
    return changes;
}

// Goes up with every mark of any kind and every layout begun: what a group found of its children
// stays true while it stands still (LayoutRebuilder::ChildrenEpoch).
std::uint64_t& Marks() {
    static std::uint64_t marks = 1;
    return marks;
}

// The root being laid out: what its own layout changes marks nothing more.
const RectTransform*& Rebuilding() {
    static const RectTransform* rebuilding = nullptr;
    return rebuilding;
}

class RebuildingScope {
public:
    explicit RebuildingScope(const RectTransform& root) : previous_(std::exchange(Rebuilding(), &root)) {}
    ~RebuildingScope() { Rebuilding() = previous_; }
    RebuildingScope(const RebuildingScope&) = delete;
    RebuildingScope& operator=(const RebuildingScope&) = delete;

private:
    const RectTransform* previous_;
};

// What a walk up to a layout's root does on its way.
enum class OnTheWay { Nothing, Unsettle };

// The root of the layout that rect's values feed, or none. Unsettling, it unsettles rect and the
// groups above it up to there: the layouts whose walks pass by rect.
RectTransform* RootOf(const RectTransform& rect, OnTheWay onTheWay = OnTheWay::Nothing) {
    const RectTransform* root = &rect;
    if (onTheWay == OnTheWay::Unsettle) LayoutRebuilder::Unsettle(rect);
    for (const SceneObject* parent = rect.GetSceneObject().GetParent(); parent != nullptr; parent = parent->GetParent()) {
        const RectTransform* parentRect = RectTransform::Of(*parent);
        if (parentRect == nullptr || !HasGroup(parentRect->GetLayoutParts())) break;
        if (onTheWay == OnTheWay::Unsettle) LayoutRebuilder::Unsettle(*parentRect);
        root = parentRect;
    }
    if (root == &rect && !HasController(rect.GetLayoutParts())) return nullptr;
    return const_cast<RectTransform*>(root);
}

int Depth(const RectTransform& rect) {
    int depth = 0;
    for (const SceneObject* above = rect.GetSceneObject().GetParent(); above != nullptr; above = above->GetParent()) ++depth;
    return depth;
}

// The rectangle's size, without the walk up to the canvas for its parent's where its anchors meet
// at a point (as a group places its children): asked of every settled child a layout passes by.
Vector2 SizeOf(const RectTransform& rect) {
    return rect.GetAnchorMin() == rect.GetAnchorMax() ? rect.GetSizeDelta() : rect.GetSize();
}

void Run(ILayoutController& controller, int axis) {
    if (axis == 0)
        controller.SetLayoutHorizontal();
    else
        controller.SetLayoutVertical();
}

// The object's own elements, once what they measure is measured.
void MeasureOwn(const Parts& parts, int axis) {
    for (const auto& entry : parts.Elements()) {
        if (!entry.component->IsEnabled()) continue;
        if (axis == 0)
            entry.part->CalculateLayoutInputHorizontal();
        else
            entry.part->CalculateLayoutInputVertical();
    }
}

// The fitters of a group's child size it as soon as it is measured.
void RunSelfControllers(const RectTransform& child, int axis) {
    for (const auto& entry : child.GetLayoutParts().Controllers())
        if (entry.component->IsEnabled() && entry.part->ControlsItself()) Run(*entry.part, axis);
}

// Starts fetching what a layout reads of the parent's child at index (its object, rectangle and
// components) a few children ahead: a long list's children are cold when its layout first walks
// them. Two steps: the objects further on, then the parts of those asked for a few children ago,
// unless the child takes no part: a cleared list's thousands of rows are only asked whether they do.
void Prefetch(const SceneObject& parent, std::size_t index) {
    constexpr std::size_t Near = 4;
    constexpr std::size_t Far = 2 * Near;
    const std::size_t count = parent.GetChildCount();
    if (index + Far < count) __builtin_prefetch(&parent.GetChild(index + Far));
    if (index + Near >= count) return;
    const SceneObject& child = parent.GetChild(index + Near);
    if (!Takes(child)) return;
    const RectTransform* rect = RectTransform::Of(child);
    if (rect == nullptr) return;
    PrefetchBytes(rect, sizeof(RectTransform));
    for (std::size_t i = 1; i < child.GetComponentCount(); ++i) __builtin_prefetch(&child.GetComponentAt(i));
}

// Sizes bottom-up: the children of a group first, then the object's own elements. A child that
// sizes itself from its own content (a fitter) does so at once: its group measures and places it
// by that size, or the next pass would find it changed.
void CalculateInputs(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!Takes(object) || LayoutRebuilder::IsSettled(rect)) return;
    const Parts& parts = rect.GetLayoutParts();
    if (HasGroup(parts)) {
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            Prefetch(object, i);
            const RectTransform* child = TakingRect(object.GetChild(i));
            if (child == nullptr) continue;
            CalculateInputs(*child, axis);
            RunSelfControllers(*child, axis);
        }
    }
    MeasureOwn(parts, axis);
}

// Rectangles top-down: a fitter sets the object's own rectangle before its group places the
// children, whose controllers run next.
void Control(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!Takes(object)) return;
    const Parts& parts = rect.GetLayoutParts();
    if (!HasController(parts)) return;
    for (const auto& entry : parts.Controllers())
        if (entry.component->IsEnabled()) Run(*entry.part, axis);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const RectTransform* child = TakingRect(object.GetChild(i))) Control(*child, axis);
}

// Control(rect, 0) and then CalculateInputs(rect, 1) in one walk: the heights below a child are
// measured as soon as the widths down there are set, which is all they are measured at.
void ControlWidthsAndMeasureHeights(const RectTransform& rect) {
    const SceneObject& object = rect.GetSceneObject();
    if (!Takes(object) || LayoutRebuilder::IsSettled(rect)) return;
    const Parts& parts = rect.GetLayoutParts();
    if (HasController(parts)) {
        for (const auto& entry : parts.Controllers())
            if (entry.component->IsEnabled()) Run(*entry.part, 0);
        const bool group = HasGroup(parts);
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            const RectTransform* child = TakingRect(object.GetChild(i));
            if (child == nullptr) continue;
            // Below a fitter without a group only the widths are set: its children are no part of
            // what this layout measures.
            if (!group) {
                Control(*child, 0);
                continue;
            }
            ControlWidthsAndMeasureHeights(*child);
            RunSelfControllers(*child, 1);
        }
    }
    MeasureOwn(parts, 1);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform& rect) {
    ++Marks();
    if (rect.GetSceneObject().IsTearingDown()) return;
    RectTransform* root = RootOf(rect, OnTheWay::Unsettle);
    if (root == nullptr || root == Rebuilding()) return;
    ++LayoutChanges();
    if (*root->layoutPending_) return;
    *root->layoutPending_ = true;
    Pending().push_back({root, root->GetLiveness()});
}

void LayoutRebuilder::MarkLayoutForRebuild(const SceneObject& object) {
    // Asked first: a teardown's thousands of labels need not each read their transform.
    if (object.IsTearingDown()) return;
    if (const RectTransform* rect = RectTransform::Of(object)) MarkLayoutForRebuild(*rect);
}

void LayoutRebuilder::MarkChildrenChanged(const RectTransform& parent) {
    ++Marks();
    if (HasGroup(parent.GetLayoutParts())) MarkLayoutForRebuild(parent);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    const RebuildingScope rebuilding(root);
    ++Marks();
    // Laid out now with everything marked so far (a mark made while another root was laid out too).
    *root.layoutPending_ = false;
    {
        const RectTransform::DeferSync defer;
        CalculateInputs(root, 0);
        ControlWidthsAndMeasureHeights(root);
        ControlHeightsAndPlace(root, root.GetParentRect());
    }
    // What the walk did not reach: the root's own place, and what moved outside the laid-out parts.
    root.RefreshChanged();
    *root.laidOutAt_ = LayoutChanges();
    *root.laidOut_ = true;
}

// The heights are the last values a layout sets: a rectangle's children are final once their own
// controllers ran, so they are placed on the way back up rather than in another walk of the tree.
void LayoutRebuilder::ControlHeightsAndPlace(const RectTransform& rect, const Rect& parent) {
    const SceneObject& object = rect.GetSceneObject();
    if (!Takes(object)) return;
    const Parts& parts = rect.GetLayoutParts();
    if (!HasController(parts)) return;
    if (IsSettled(rect)) {
        rect.PlaceChildren(rect.RectWithin(parent));
        return;
    }
    for (const auto& entry : parts.Controllers())
        if (entry.component->IsEnabled()) Run(*entry.part, 1);
    const Rect own = rect.RectWithin(parent);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const RectTransform* child = TakingRect(object.GetChild(i))) ControlHeightsAndPlace(*child, own);
    rect.PlaceChildren(own);
}

std::uint64_t LayoutRebuilder::ChildrenEpoch() { return Rebuilding() != nullptr ? Marks() : 0; }

void LayoutRebuilder::Unsettle(const RectTransform& rect) { *rect.layoutSettled_ = false; }

bool LayoutRebuilder::IsSettled(const RectTransform& rect) {
    return *rect.layoutSettled_ && SizeOf(rect) == rect.settledSize_;
}

void LayoutRebuilder::MarkSettled(const RectTransform& rect) {
    *rect.layoutSettled_ = true;
    rect.settledSize_ = SizeOf(rect);
}

void LayoutRebuilder::PrepareCopies(const RectTransform& rect) {
    rect.GetLayoutParts();
    const SceneObject& object = rect.GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (const RectTransform* child = RectTransform::Of(object.GetChild(i))) PrepareCopies(*child);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Without a group or a fitter it has no layout; and when nothing it reads changed since it was last
    // laid out, laying it out again would change nothing.
    const Parts& parts = root.GetLayoutParts();
    if (!HasGroup(parts) && !HasController(parts)) return;
    if (*root.laidOut_ && *root.laidOutAt_ == LayoutChanges() && !*root.layoutPending_) return;
    const RebuildingScope rebuilding(root);
    root.Refresh();
    Rebuild(root);
    // Laid out now with everything marked so far.
    *root.layoutPending_ = false;
}

void LayoutRebuilder::UpdatePendingLayouts() {
    for (int round = 0; round < MaxRounds && !Pending().empty(); ++round) {
        std::vector<std::pair<int, RectTransform*>> roots;
        for (const Marked& marked : std::exchange(Pending(), {})) {
            if (!marked.liveness.IsAlive() || !*marked.root->layoutPending_) continue;
            *marked.root->layoutPending_ = false;
            // The hierarchy may have changed since it was marked.
            RectTransform* root = RootOf(*marked.root);
            const bool listed = std::any_of(roots.begin(), roots.end(), [root](const auto& entry) { return entry.second == root; });
            if (root != nullptr && !listed && Takes(root->GetSceneObject())) roots.emplace_back(Depth(*root), root);
        }
        // Parents before their children: a layout above may resize a root below it.
        std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, root] : roots) Rebuild(*root);
    }
}

}  // namespace Engine

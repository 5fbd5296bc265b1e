#pragma once

#include <cstdint>

namespace Engine {

class RectTransform;
class SceneObject;
struct Rect;

// Runs layouts: sizes go up from the children (minimum, preferred and flexible, through
// ILayoutElement) and rectangles are set going down (ILayoutController), all widths before all
// heights, so a text's height is measured at its final width.
//
// A layout reaches down through layout groups: the children of a group are laid out, and their
// children when they are groups themselves. Any other object with a group or a size fitter below a
// non-group is a layout root of its own.
//
// Layouts are laid out again when marked: the layout components' values (LayoutValue), their
// enabling, the rectangles' values and sizes, and children that come, go, are activated or
// deactivated or are about to be destroyed mark the layout they belong to. A frame where nothing
// was marked lays out nothing.
class LayoutRebuilder {
public:
    // Lays out root's layout now (nothing when root has no layout group or size fitter).
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    // Lays out again every layout marked since the last time it was laid out. Runs every frame in
    // Phase::Layout (after LateUpdate, before Render).
    static void UpdatePendingLayouts();

    // The layout that rect's values feed is to be laid out again: that of the topmost of the layout
    // groups directly above it, else rect's own when it has a group or a fitter.
    static void MarkLayoutForRebuild(const RectTransform& rect);
    // The same for the object's rectangle, if it has one.
    static void MarkLayoutForRebuild(const SceneObject& object);
    // parent's children changed (came, left, were activated or deactivated, are about to be
    // destroyed): its layout, when it is a layout group.
    static void MarkChildrenChanged(const RectTransform& parent);
    // The rectangle's insides stand laid out as they are at its present size (a copy of a laid-out
    // prototype whose changes feed no layout): layouts pass them by until something in it or in the
    // groups above it is marked, or its size changes.
    static void MarkSettled(const RectTransform& rect);
    static bool IsSettled(const RectTransform& rect);
    // The layout parts of rect and of every rectangle below it are sorted out now, with the
    // components they have: copies of it made before those change take theirs by place instead of
    // sorting them out each (a prototype copied by the thousand that is never laid out itself).
    static void PrepareCopies(const RectTransform& rect);

    // While a layout runs, a value that stays the same as long as no child anywhere came, went,
    // changed its state or was marked: what a group found of its children can be used again while it
    // stays. 0 outside a layout, where nothing is kept.
    static std::uint64_t ChildrenEpoch();

    // Laid out since: it is no longer settled.
    static void Unsettle(const RectTransform& rect);

private:
    static void Rebuild(RectTransform& root);
    // Heights top-down, placing each rectangle's children once everything below them is final; parent
    // is the rectangle rect is placed in.
    static void ControlHeightsAndPlace(const RectTransform& rect, const Rect& parent);
};

}  // namespace Engine

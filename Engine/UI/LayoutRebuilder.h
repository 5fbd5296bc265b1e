#pragma once

#include <vector>

#include "Engine/Math/Rect.h"

namespace Engine {

class LayoutHash;
class RectTransform;

// Runs layouts: sizes go up from the children (minimum, preferred and flexible, through
// ILayoutElement) and rectangles are set going down (ILayoutController), all widths before all
// heights, so a text's height is measured at its final width.
//
// A layout reaches down through layout groups: the children of a group are laid out, and their
// children when they are groups themselves. Any other object with a group or a size fitter below a
// non-group is a layout root of its own.
class LayoutRebuilder {
public:
    // Lays out root's layout now (nothing when root has no layout group or size fitter).
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    // Lays out again every layout root whose layout changed since the last time it was laid out:
    // values of rectangles, layout components and text labels, children added, removed, activated
    // or about to be destroyed. Runs every frame in Phase::Layout (after LateUpdate, before Render).
    static void UpdatePendingLayouts();

private:
    static std::vector<RectTransform*> FindRoots();
    static void Hash(const RectTransform& rect, const Rect& parentRect, LayoutHash& hash);
    static void Rebuild(RectTransform& root);
};

}  // namespace Engine

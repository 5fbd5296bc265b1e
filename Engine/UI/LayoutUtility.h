#pragma once

namespace Engine {

class RectTransform;

// The sizes an object's layout elements ask for (see ILayoutElement), on one axis (0 horizontal,
// 1 vertical). Only enabled elements count; without any, every size is 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace Engine

#pragma once

namespace Engine {

class RectTransform;

// The sizes an object's layout elements ask for (see ILayoutElement), on one axis (0 horizontal,
// 1 vertical). Only enabled elements count; without any, every size is 0.
class LayoutUtility {
public:
    struct Sizes {
        float min = 0;
        // Never below the minimum.
        float preferred = 0;
        float flexible = 0;
    };

    static Sizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
    static float GetFlexibleSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }
};

}  // namespace Engine

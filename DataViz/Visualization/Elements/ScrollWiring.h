#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/VerticalLayoutGroup.h"

namespace DataViz::Visualization::Elements {

// The vertical scroll lists the table and the summary share.
class ScrollWiring {
public:
    // Fills in a missing viewport (the scroll view's, else its child "Viewport") and content (the
    // scroll view's, else the viewport's child "Content"), and makes the scroll view move them
    // vertically only, clamped, with inertia and a wheel step of 24.
    static void Wire(Engine::ScrollRect& scroll, Engine::Ref<Engine::RectTransform>& viewport,
                     Engine::Ref<Engine::RectTransform>& content);
    // The content as tall as what it holds, across the full width and growing down from the top.
    static void FitToTop(Engine::RectTransform& content, Engine::ContentSizeFitter& fitter);
    // Children one below the other from the top, as wide as the list and as tall as they want.
    static void StackDown(Engine::VerticalLayoutGroup& list);
    // Lays out the content, the viewport and the scroll view's rectangle now, each when present.
    static void Rebuild(Engine::RectTransform* content, Engine::RectTransform* viewport, Engine::ScrollRect* scroll);
    // Nothing without a scroll view.
    static void ScrollToTop(Engine::ScrollRect* scroll);
};

}  // namespace DataViz::Visualization::Elements

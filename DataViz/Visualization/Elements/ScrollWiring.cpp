/*
 * Makes a scroll view move its content vertically and shapes lists that grow down from the top.
 * Wiring comes first, since it fills in the viewport and content references that the later steps
 * take. Once children are added, a rebuild settles the sizes and the view can then go to the top.
 * Nothing is remembered here: all results go into the components and references passed in.
 */
#include "DataViz/Visualization/Elements/ScrollWiring.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/LayoutRebuilder.h"

namespace DataViz::Visualization::Elements {

namespace {

Engine::RectTransform* ChildRect(const Engine::Transform* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    const Engine::SceneObject* child = parent->GetSceneObject().FindChild(name);
    return child != nullptr ? Engine::RectTransform::Of(*child) : nullptr;
}

}  // namespace

void ScrollWiring::Wire(Engine::ScrollRect& scroll, Engine::Ref<Engine::RectTransform>& viewport,
                        Engine::Ref<Engine::RectTransform>& content) {
    // The viewport is settled before the content, which is looked up below it. A reference the
    // caller already holds wins over the scroll view's own and is written back to it at the end.
    if (!viewport) viewport = scroll.viewport ? scroll.viewport.Get() : ChildRect(&scroll.GetTransform(), "Viewport");
    if (!content) content = scroll.content ? scroll.content.Get() : ChildRect(viewport.Get(), "Content");
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = Engine::ScrollRect::MovementType::Clamped;
    scroll.inertia = true;
    scroll.scrollSensitivity = 24;
    if (viewport) scroll.viewport = viewport;
    if (content) scroll.content = content;
}

void ScrollWiring::FitToTop(Engine::RectTransform& content, Engine::ContentSizeFitter& fitter) {
    fitter.horizontalFit = Engine::ContentSizeFitter::FitMode::Unconstrained;
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    // Set only when they differ: a new anchor or pivot places everything below again, and the
    // wiring runs before every row or card that is added.
    if (content.GetAnchorMin() != Engine::Vector2(0, 1) || content.GetAnchorMax() != Engine::Vector2(1, 1))
        content.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, a change of height moves only the bottom edge.
    if (content.GetPivot() != Engine::Vector2(0.5f, 1)) content.SetPivot({0.5f, 1});
    if (content.GetAnchoredPosition() != Engine::Vector2::Zero) content.SetAnchoredPosition(Engine::Vector2::Zero);
}

void ScrollWiring::StackDown(Engine::VerticalLayoutGroup& list) {
    list.childAlignment = Engine::Alignment::UpperCenter;
    list.childControlWidth = true;
    list.childControlHeight = true;
    list.childForceExpandWidth = true;
    list.childForceExpandHeight = false;
}

void ScrollWiring::Rebuild(Engine::RectTransform* content, Engine::RectTransform* viewport, Engine::ScrollRect* scroll) {
    // From the inside out, so the outer rectangles are laid out after the content has its new
    // height.
    if (content != nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (viewport != nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*viewport);
    if (scroll != nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<Engine::RectTransform&>(scroll->GetTransform()));
}

void ScrollWiring::ScrollToTop(Engine::ScrollRect* scroll) {
    // Normalized positions run from 0 at the bottom to 1 at the top.
    if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace DataViz::Visualization::Elements

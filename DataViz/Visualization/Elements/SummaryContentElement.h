#pragma once

#include <string_view>

#include "DataViz/Visualization/Elements/SummaryCardElement.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace DataViz::Visualization::Elements {

// The body of a summary: a vertically scrolling grid of cards.
class SummaryContentElement : public Engine::Component {
public:
    using RequiredComponents = Engine::ComponentList<Engine::RectTransform>;

    // Authored; filled in by the wiring when empty (the scroll layout is found, never added).
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::RectTransform> cardsContent;
    Engine::Ref<Engine::GridLayoutGroup> cardsLayout;
    Engine::Ref<Engine::ContentSizeFitter> cardsSizeFitter;
    Engine::Ref<Engine::LayoutElement> scrollLayout;

    // Finds what is missing (the scroll view on the child "CardsRoot", else on this object, with its
    // "Viewport" and "Content") and sets up the scroll view and the grid: a fixed number of columns
    // (3 unless authored), filled row by row from the upper left.
    void EnsureWiring();
    // Destroys the active cards (an inactive template stays) and scrolls to the top.
    void ClearDynamic();
    // An active clone of the template in the grid named name, prepared as an instance; none for no
    // template.
    SummaryCardElement* SpawnCard(const SummaryCardElement* cardTemplate, std::string_view name);
    // An inactive clone of the template in the grid, prepared as an instance, for cards to be copied
    // from; none for no template.
    SummaryCardElement* SpawnCardPrototype(const SummaryCardElement* cardTemplate);
    // Every grid cell the template's size.
    void ApplyCardCellSize(SummaryCardElement* cardTemplate);
    // Lays out the cards, the viewport and the scroll view now, then scrolls to the top.
    void RefreshScroll();
    void ResetScroll();

    // The cards content, else this element's own rectangle.
    Engine::RectTransform& CardsRoot() const;
    Engine::ScrollRect* Scroll() const { return scrollRect.Get(); }

protected:
    void Awake() override { EnsureWiring(); }
    void OnValidate() override { EnsureWiring(); }

private:
    // Wired once before the first spawn: the wiring holds for the rest of the build (every build
    // wires again), and spawning comes by the thousand.
    void EnsureWiredOnce();

    Engine::Transient<bool> wired;
    void WireGrid();
};

}  // namespace DataViz::Visualization::Elements

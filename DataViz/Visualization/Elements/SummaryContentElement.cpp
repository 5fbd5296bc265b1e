#include "DataViz/Visualization/Elements/SummaryContentElement.h"

#include <algorithm>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Visualization/Elements/ScrollWiring.h"
#include "DataViz/Visualization/Elements/TemplateInstance.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization::Elements {

namespace {

constexpr int DefaultColumns = 3;
// Grid spacing on an axis authored without any, in canvas pixels.
constexpr float DefaultSpacing = 16.0f;

}  // namespace

void SummaryContentElement::EnsureWiring() {
    *wired = true;
    Engine::SceneObject& object = GetSceneObject();
    if (!scrollRect) {
        const Engine::SceneObject* holder = object.FindChild("CardsRoot");
        Engine::ScrollRect* found = holder != nullptr ? holder->GetComponent<Engine::ScrollRect>() : nullptr;
        scrollRect = found != nullptr ? found : object.GetComponent<Engine::ScrollRect>();
    }
    if (Engine::ScrollRect* scroll = scrollRect.Get()) {
        if (!scrollLayout) scrollLayout = scroll->GetComponent<Engine::LayoutElement>();
        ScrollWiring::Wire(*scroll, viewport, cardsContent);
    }
    WireGrid();
}

void SummaryContentElement::WireGrid() {
    Engine::RectTransform* cards = cardsContent.Get();
    if (cards == nullptr) return;
    Engine::SceneObject& object = cards->GetSceneObject();
    if (!cardsLayout) cardsLayout = object.GetOrAddComponent<Engine::GridLayoutGroup>();
    Engine::GridLayoutGroup& grid = *cardsLayout;
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // With 3 columns, 7 cards make rows of 3, 3 and 1.
    if (grid.constraintCount < 1) grid.constraintCount = DefaultColumns;
    grid.childAlignment = Engine::Alignment::UpperCenter;
    grid.startCorner = Engine::GridLayoutGroup::Corner::UpperLeft;
    grid.startAxis = Engine::GridLayoutGroup::StartAxis::Horizontal;
    // Each axis is checked on its own, so a spacing of (8, 0) becomes (8, 16). The negated test
    // also replaces a value that is not a number.
    if (!(grid.spacing.x > 0)) grid.spacing.x = DefaultSpacing;
    if (!(grid.spacing.y > 0)) grid.spacing.y = DefaultSpacing;
    if (!cardsSizeFitter) cardsSizeFitter = object.GetOrAddComponent<Engine::ContentSizeFitter>();
    ScrollWiring::FitToTop(*cards, *cardsSizeFitter);
}

void SummaryContentElement::ClearDynamic() {
    // Must come before CardsRoot is read: with the content still unset, the active children of
    // this element would be destroyed in place of the cards.
    EnsureWiring();
    SceneObjectUtil::DestroyActiveChildren(&CardsRoot());
    ResetScroll();
}

void SummaryContentElement::EnsureWiredOnce() {
    if (!*wired) EnsureWiring();
}

SummaryCardElement* SummaryContentElement::SpawnCard(const SummaryCardElement* cardTemplate, std::string_view name) {
    EnsureWiredOnce();
    SummaryCardElement* card = TemplateInstance::Spawn(cardTemplate, CardsRoot(), name);
    if (card != nullptr) card->PrepareAsInstance();
    return card;
}

SummaryCardElement* SummaryContentElement::SpawnCardPrototype(const SummaryCardElement* cardTemplate) {
    EnsureWiredOnce();
    SummaryCardElement* card = TemplateInstance::SpawnPrototype(cardTemplate, CardsRoot());
    if (card != nullptr) card->PrepareAsInstance();
    return card;
}

void SummaryContentElement::ApplyCardCellSize(SummaryCardElement* cardTemplate) {
    EnsureWiring();
    Engine::GridLayoutGroup* grid = cardsLayout.Get();
    if (grid == nullptr || !Engine::IsAlive(cardTemplate)) return;
    // The grid gives every cell this one size, whatever a single card prefers.
    grid->cellSize = {std::max(cardTemplate->TemplateWidth(), 1.0f), std::max(cardTemplate->TemplateHeight(), 1.0f)};
}

void SummaryContentElement::RefreshScroll() {
    EnsureWiring();
    // The rebuild comes before the scroll, because the scroll position is relative to the
    // content's height.
    ScrollWiring::Rebuild(cardsContent.Get(), viewport.Get(), scrollRect.Get());
    ResetScroll();
}

void SummaryContentElement::ResetScroll() { ScrollWiring::ScrollToTop(scrollRect.Get()); }

Engine::RectTransform& SummaryContentElement::CardsRoot() const {
    Engine::RectTransform* cards = cardsContent.Get();
    return cards != nullptr ? *cards : static_cast<Engine::RectTransform&>(GetTransform());
}

}  // namespace DataViz::Visualization::Elements
